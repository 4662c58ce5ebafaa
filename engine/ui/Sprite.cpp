/*
 * Turns image files into sprites and fills in their settings from an optional JSON file beside
 * them. The loader registered at start-up loads the texture, tries to pack it into the shared
 * atlas, creates a sprite over the page or over the texture itself, then lets ReadSidecar
 * overwrite border, pivot and pixelsPerUnit. uv() later maps the pixel rect to the texture that
 * was chosen.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace {
// The asset path (relative to the asset root, no extension) of a full file path.
std::string AssetPathOf(const std::string& file) {
    std::string p = file;
    const std::string& root = Resources::root();
    // The separator test stops root "data" from matching "database/a.png".
    if (p.size() > root.size() && p.compare(0, root.size(), root) == 0 &&
        (p[root.size()] == '/' || p[root.size()] == '\\'))
        p = p.substr(root.size() + 1);
    // A dot counts as an extension only after the last slash: "v1.2/icon" would otherwise be cut
    // to "v1", while "v1.2/icon.png" loses just ".png".
    size_t slash = p.find_last_of("/\\");
    size_t dot = p.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p = p.substr(0, dot);
    return p;
}

// On failure `out` may be partly written, so callers must use it only after true.
bool ReadFloats(const nlohmann::json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

[[maybe_unused]] const bool spriteLoaderRegistered = [] {
    Resources::RegisterLoader<Sprite>(
        {".png", ".jpg"}, [](const std::string& file) -> std::unique_ptr<Sprite> {
            std::string path = AssetPathOf(file);
            Texture* texture = Resources::Load<Texture>(path);
            if (!texture) return nullptr;
            // Packed with the other sprites when it is small enough, so images batch.
            Texture* page = nullptr;
            Rect rect;
            auto sprite =
                SpriteAtlas::Add(*texture, page, rect) ? Sprite::Create(page, rect) : Sprite::Create(texture);
            // Create named the sprite after the texture it got, which is the page when packed;
            // this puts the picture's own name back.
            sprite->name = texture->name;
            // The result is ignored: a bad sidecar still yields a sprite, with defaults for the
            // fields that failed.
            sprite->ReadSidecar(path);
            return sprite;
        });
    return true;
}();
} // namespace

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_unique<Sprite>();
    s->texture = texture;
    if (texture) s->name = texture->name;
    // An empty rect means the whole texture; without a texture it stays as given.
    if ((rect.width <= 0 || rect.height <= 0) && texture)
        rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    return s;
}

// A 64 x 32 rect at (2, 2) on a 1024 page gives x and y 2 / 1024, width 0.0625 and height 0.03125.
Rect Sprite::uv() const {
    const Texture* t = texture.get();
    if (!t || t->width() <= 0 || t->height() <= 0) return Rect(0, 0, 1, 1);
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

bool Sprite::ReadSidecar(const std::string& assetPath) {
    std::string text;
    std::string file = assetPath + ".json";
    if (!Resources::ReadText(file, text)) return true;
    nlohmann::json j;
    std::string why;
    if (!JsonText::Parse(text, j, why)) {
        Debug::LogError("[Sprite]: " + file + ": " + why);
        return false;
    }
    if (!j.is_object()) {
        Debug::LogError("[Sprite]: " + file + ": expected an object");
        return false;
    }
    // Fields are judged one by one: a bad one is logged and keeps its value, while good ones still
    // apply, and the result turns false.
    bool ok = true;
    if (j.contains("border")) {
        float b[4];
        if (ReadFloats(j["border"], b, 4) && b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0) {
            border = Vector4(b[0], b[1], b[2], b[3]);
        } else {
            Debug::LogError("[Sprite]: " + file +
                            ": field 'border': expected [left, bottom, right, top] >= 0, got " +
                            JsonText::Preview(j["border"]));
            ok = false;
        }
    }
    if (j.contains("pivot")) {
        float p[2];
        if (ReadFloats(j["pivot"], p, 2)) {
            pivot = Vector2(p[0], p[1]);
        } else {
            Debug::LogError("[Sprite]: " + file + ": field 'pivot': expected [x, y], got " +
                            JsonText::Preview(j["pivot"]));
            ok = false;
        }
    }
    if (j.contains("pixelsPerUnit")) {
        const auto& v = j["pixelsPerUnit"];
        if (v.is_number() && v.get<float>() > 0) {
            pixelsPerUnit = v.get<float>();
        } else {
            Debug::LogError("[Sprite]: " + file +
                            ": field 'pixelsPerUnit': expected a positive number, got " + JsonText::Preview(v));
            ok = false;
        }
    }
    return ok;
}
