/*
 * Turns JSON values into plain C++ values, checking shape and range before a result is stored. A
 * bad value logs an error through the BindContext and makes the leaf reader return false, leaving
 * the target as it was. ReadFloats does the shared work for vectors, quaternions, colours and
 * rects, while Vector2Int goes through ReadSigned. Reference texts are only extracted here; the
 * templates in the header resolve them. Structs are handed to their TypeRegistry entry, which
 * reads or remaps their fields.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/assets/JsonText.h"

#include <cmath>

using nlohmann::json;

namespace {

// The finite test matters because trunc(infinity) equals infinity, which would otherwise pass as
// whole.
bool IsWhole(double d) {
    return std::isfinite(d) && std::trunc(d) == d;
}

// Reads a JSON number as a float component of a math value.
bool ReadComponent(float& out, const json& j, BindContext& ctx) {
    double d = 0;
    if (!FieldCodec::ReadDouble(d, j, ctx)) return false;
    out = static_cast<float>(d);
    return true;
}

// Reads [a, b, ...] (exactly `names.size()` numbers) or {"a": .., ...} (any
// subset of the names) into `parts`.
bool ReadFloats(float* const* parts, std::initializer_list<const char*> names, const json& j,
                BindContext& ctx, std::string_view what) {
    // The temporaries below hold four floats, so `names` may have at most four entries, and
    // `parts` needs one pointer for each in the same order.
    size_t n = names.size();
    if (j.is_array()) {
        if (j.size() != n) {
            ctx.Error(FieldCodec::Expected(what, j));
            return false;
        }
        float tmp[4] = {};
        // Nothing is written to `parts` until every element has passed, so [1, "a"] leaves both
        // components as they were.
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                ctx.Error(FieldCodec::Expected(what, j));
                return false;
            }
            tmp[i] = j[i].get<float>();
        }
        for (size_t i = 0; i < n; ++i)
            *parts[i] = tmp[i];
        return true;
    }
    if (j.is_object()) {
        float tmp[4];
        // Starting from the current values is what makes a subset legal: {"y": 5} on (1, 2, 3)
        // gives (1, 5, 3).
        for (size_t i = 0; i < n; ++i)
            tmp[i] = *parts[i];
        for (auto it = j.begin(); it != j.end(); ++it) {
            size_t i = 0;
            for (const char* name : names) {
                if (it.key() == name) break;
                ++i;
            }
            BindContext::FieldScope scope(ctx, it.key());
            if (i == n) {
                ctx.Error("unknown field");
                return false;
            }
            if (!ReadComponent(tmp[i], it.value(), ctx)) return false;
        }
        for (size_t i = 0; i < n; ++i)
            *parts[i] = tmp[i];
        return true;
    }
    ctx.Error(FieldCodec::Expected(what, j));
    return false;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

} // namespace

std::string FieldCodec::Expected(std::string_view what, const json& got) {
    return "expected " + std::string(what) + ", got " + JsonText::Preview(got);
}

bool FieldCodec::ReadBool(bool& out, const json& j, BindContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Error(Expected("true or false", j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

// Accepts integers and whole floats, so 3.0 reads as 3 while 3.5 is refused. The bounds are
// inclusive, and `max` must not be negative because it is compared as unsigned below.
bool FieldCodec::ReadSigned(int64_t& out, int64_t min, int64_t max, const json& j, BindContext& ctx) {
    int64_t v = 0;
    // This test has to come first, because nlohmann's is_number_integer is also true for unsigned
    // values. The parser stores non-negative integers as unsigned.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // Compared before the cast, since a value above INT64_MAX would turn negative as an
        // int64_t and could slip past the final check.
        if (u > static_cast<uint64_t>(max)) {
            ctx.Error("the number " + JsonText::Preview(j) + " is out of range");
            return false;
        }
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float() && IsWhole(j.get<double>())) {
        double d = j.get<double>();
        // 2^63 does not fit an int64_t, though INT64_MAX as a double rounds to it.
        if (d < static_cast<double>(min) || d > static_cast<double>(max) || d >= 9223372036854775808.0) {
            ctx.Error("the number " + JsonText::Preview(j) + " is out of range");
            return false;
        }
        v = static_cast<int64_t>(d);
    } else {
        ctx.Error(Expected("an integer", j));
        return false;
    }
    // Catches what the branches leave open, mainly negative integers below `min`, such as -200 for
    // an int8_t field.
    if (v < min || v > max) {
        ctx.Error("the number " + JsonText::Preview(j) + " is out of range");
        return false;
    }
    out = v;
    return true;
}

bool FieldCodec::ReadUnsigned(uint64_t& out, uint64_t max, const json& j, BindContext& ctx) {
    uint64_t v = 0;
    if (j.is_number_unsigned()) {
        v = j.get<uint64_t>();
    } else if (j.is_number_integer()) { // a negative integer
        ctx.Error("the number " + JsonText::Preview(j) + " is out of range");
        return false;
    } else if (j.is_number_float() && IsWhole(j.get<double>())) {
        double d = j.get<double>();
        // The limit is 2^64, which a double holds exactly. Converting a double outside the range
        // of uint64_t is undefined, so the test precedes the cast.
        if (d < 0 || d >= 18446744073709551616.0) {
            ctx.Error("the number " + JsonText::Preview(j) + " is out of range");
            return false;
        }
        v = static_cast<uint64_t>(d);
    } else {
        ctx.Error(Expected("an integer", j));
        return false;
    }
    // Narrower field types are bounded here: 300 for a uint8_t fits a uint64_t but fails against
    // max 255.
    if (v > max) {
        ctx.Error("the number " + JsonText::Preview(j) + " is out of range");
        return false;
    }
    out = v;
    return true;
}

bool FieldCodec::ReadDouble(double& out, const json& j, BindContext& ctx) {
    if (!j.is_number()) {
        ctx.Error(Expected("a number", j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool FieldCodec::ReadString(std::string& out, const json& j, BindContext& ctx) {
    if (!j.is_string()) {
        ctx.Error(Expected("a string", j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Takes a name only from a registered enum, but a number with or without registration. `type`
// serves just to name an unregistered enum in the error.
bool FieldCodec::ReadEnum(int64_t& out, const EnumInfo& info, const std::type_info& type, const json& j,
                          BindContext& ctx) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (!info.registered()) {
            ctx.Error("enum " + TypeRegistry::DemangledName(type) + " is not registered, so \"" + text +
                      "\" cannot be read; register it with REGISTER_ENUM or write the number");
            return false;
        }
        // ValueOf writes `out` only on a match, so a failed lookup leaves the caller's value
        // alone.
        if (!info.ValueOf(text, out)) {
            ctx.Error("\"" + text + "\" is not a value of " + info.name + " (" + info.ListNames() + ")");
            return false;
        }
        return true;
    }
    if (j.is_number()) {
        // The number is not looked up in the table, so a value without a registered name is
        // accepted.
        return ReadSigned(out, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), j,
                          ctx);
    }
    ctx.Error(Expected("a value name or a number", j));
    return false;
}

bool FieldCodec::ReadVector2(Vector2& out, const json& j, BindContext& ctx) {
    float* parts[] = {&out.x, &out.y};
    return ReadFloats(parts, {"x", "y"}, j, ctx, "[x, y]");
}

bool FieldCodec::ReadVector3(Vector3& out, const json& j, BindContext& ctx) {
    float* parts[] = {&out.x, &out.y, &out.z};
    return ReadFloats(parts, {"x", "y", "z"}, j, ctx, "[x, y, z]");
}

bool FieldCodec::ReadVector4(Vector4& out, const json& j, BindContext& ctx) {
    float* parts[] = {&out.x, &out.y, &out.z, &out.w};
    return ReadFloats(parts, {"x", "y", "z", "w"}, j, ctx, "[x, y, z, w]");
}

// Kept apart from ReadFloats because a float cannot hold every int: 16777217 would come back as
// 16777216.
bool FieldCodec::ReadVector2Int(Vector2Int& out, const json& j, BindContext& ctx) {
    auto readPart = [&](int& part, const json& v) {
        int64_t n = 0;
        if (!ReadSigned(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v, ctx))
            return false;
        part = static_cast<int>(n);
        return true;
    };
    // Both parts go into a copy so that a bad y does not leave a new x behind.
    Vector2Int tmp = out;
    if (j.is_array() && j.size() == 2) {
        if (!readPart(tmp.x, j[0]) || !readPart(tmp.y, j[1])) return false;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            BindContext::FieldScope scope(ctx, it.key());
            if (it.key() == "x") {
                if (!readPart(tmp.x, it.value())) return false;
            } else if (it.key() == "y") {
                if (!readPart(tmp.y, it.value())) return false;
            } else {
                ctx.Error("unknown field");
                return false;
            }
        }
    } else {
        ctx.Error(Expected("[x, y]", j));
        return false;
    }
    out = tmp;
    return true;
}

// Array length tells the forms apart: three numbers are Euler degrees, four are raw components. An
// object changes only the components it names. Raw components are stored as given, without
// normalising.
bool FieldCodec::ReadQuaternion(Quaternion& out, const json& j, BindContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        Vector3 euler;
        if (!ReadVector3(euler, j, ctx)) return false;
        out = Quaternion::Euler(euler);
        return true;
    }
    Quaternion q = out;
    float* parts[] = {&q.x, &q.y, &q.z, &q.w};
    if (!j.is_array() && !j.is_object()) {
        ctx.Error(Expected("Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}", j));
        return false;
    }
    if (!ReadFloats(parts, {"x", "y", "z", "w"}, j, ctx, "Euler degrees [x, y, z] or [x, y, z, w]"))
        return false;
    out = q;
    return true;
}

bool FieldCodec::ReadColor(Color& out, const json& j, BindContext& ctx) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 1 and stays there for the six-digit form.
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            // i steps over digit pairs and c over channels: "#FF8000" gives 255/255 = 1, then
            // 128/255, about 0.502, then 0.
            for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
                int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Color(channels[0], channels[1], channels[2], channels[3]);
                return true;
            }
        }
        ctx.Error(Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j));
        return false;
    }
    Color c = out;
    if (j.is_array() && j.size() == 3) {
        // Three numbers mean an opaque colour, whatever alpha the field had; an object without "a"
        // keeps the current alpha.
        c.a = 1;
        float* parts[] = {&c.r, &c.g, &c.b};
        if (!ReadFloats(parts, {"r", "g", "b"}, j, ctx, "a colour [r, g, b, a]")) return false;
    } else if (j.is_array() || j.is_object()) {
        float* parts[] = {&c.r, &c.g, &c.b, &c.a};
        if (!ReadFloats(parts, {"r", "g", "b", "a"}, j, ctx, "a colour [r, g, b, a]")) return false;
    } else {
        ctx.Error(Expected("a colour \"#RRGGBB\" or [r, g, b, a]", j));
        return false;
    }
    out = c;
    return true;
}

bool FieldCodec::ReadRect(Rect& out, const json& j, BindContext& ctx) {
    Rect r = out;
    float* parts[] = {&r.x, &r.y, &r.width, &r.height};
    if (!ReadFloats(parts, {"x", "y", "width", "height"}, j, ctx, "[x, y, width, height]")) return false;
    out = r;
    return true;
}

bool FieldCodec::ReadRefText(std::string& out, const json& j, BindContext& ctx) {
    if (j.is_null()) return false;
    if (!j.is_string()) {
        ctx.Error(Expected("a reference \"#path\" or \"@Path\"", j));
        return false;
    }
    out = j.get<std::string>();
    // An empty string means no reference and is not an error. A true result therefore promises at
    // least one character, which lets callers use text.front().
    return !out.empty();
}

// `out` must point to an object of exactly `type`, since the registry entry for that type receives
// it as an untyped pointer.
void FieldCodec::ReadStruct(void* out, const std::type_info& type, const json& j, BindContext& ctx) {
    const TypeInfo* info = TypeRegistry::Find(std::type_index(type));
    if (!info || info->kind != TypeKind::Struct) {
        ctx.Error(TypeRegistry::DemangledName(type) + " is not a registered struct (REGISTER_STRUCT)");
        return;
    }
    if (!j.is_object()) {
        ctx.Error(Expected("an object of " + info->name, j));
        return;
    }
    info->ReadFields(out, j, ctx);
}

// Unlike ReadStruct it stays silent for an unregistered type: without an entry there are no known
// fields to remap.
void FieldCodec::RemapStruct(void* value, const std::type_info& type, const RefRemap& remap) {
    const TypeInfo* info = TypeRegistry::Find(std::type_index(type));
    if (info && info->kind == TypeKind::Struct) info->RemapFields(value, remap);
}
