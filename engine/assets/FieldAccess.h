#pragma once
// How the registry reaches one serialisable field of a registered type
// without knowing the type: read it from JSON, copy it from another object
// of the same type, remap the references it holds. Owners are passed as
// void* pointing to an object of exactly the registered type.
#include <nlohmann/json_fwd.hpp>

class BindContext;
class RefRemap;

class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void Read(void* owner, const nlohmann::json& value, BindContext& ctx) const = 0;
    virtual void Copy(void* dst, const void* src) const = 0;
    // Points references into a copied tree at the copies (Instantiate).
    virtual void Remap(void* owner, const RefRemap& remap) const = 0;
    // False when the field's type can hold no reference, so Remap can be skipped.
    virtual bool MayHoldRefs() const = 0;
};
