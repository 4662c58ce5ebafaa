/*
 * Walks a type's field list to read, copy and remap objects of that type, leaving the work on each
 * value to the field's accessor. ReadFields is driven by the JSON keys, so a field absent from the
 * JSON keeps the value it had.
 */
#include "engine/assets/TypeInfo.h"

#include "engine/assets/BindContext.h"

#include <nlohmann/json.hpp>

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

void TypeInfo::ReadFields(void* owner, const nlohmann::json& j, BindContext& ctx,
                          std::initializer_list<std::string_view> reserved) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool skip = false;
        for (std::string_view r : reserved)
            skip = skip || key == r;
        if (skip) continue;
        // Opened before the lookup so that the context knows the key both for the unknown-field
        // error and for whatever the accessor reports while reading.
        BindContext::FieldScope scope(ctx, key);
        const FieldInfo* field = FindField(key);
        if (!field) {
            ctx.Error("unknown field of " + name);
            continue;
        }
        field->access->Read(owner, it.value(), ctx);
    }
}

void TypeInfo::CopyFields(void* dst, const void* src) const {
    for (const FieldInfo& f : fields)
        f.access->Copy(dst, src);
}

void TypeInfo::RemapFields(void* owner, const RefRemap& remap) const {
    for (const FieldInfo& f : fields)
        if (f.access->MayHoldRefs()) f.access->Remap(owner, remap);
}

bool TypeInfo::MayHoldRefs() const {
    for (const FieldInfo& f : fields)
        if (f.access->MayHoldRefs()) return true;
    return false;
}
