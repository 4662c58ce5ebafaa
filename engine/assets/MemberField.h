#pragma once
// The FieldAccess of one data member `M C::*` of a registered type Owner
// (C is Owner or one of its bases: inherited fields register the same way).
#include "engine/assets/FieldAccess.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldInfo.h"

#include <memory>
#include <type_traits>

template <typename Owner, typename C, typename M> class MemberField final : public FieldAccess {
public:
    explicit MemberField(M C::*member) : member_(member) {}

    void Read(void* owner, const nlohmann::json& value, BindContext& ctx) const override {
        FieldCodec::Read(static_cast<Owner*>(owner)->*member_, value, ctx);
    }
    void Copy(void* dst, const void* src) const override {
        static_cast<Owner*>(dst)->*member_ = static_cast<const Owner*>(src)->*member_;
    }
    void Remap(void* owner, const RefRemap& remap) const override {
        if constexpr (FieldCodec::MayHoldRefs<M>())
            FieldCodec::Remap(static_cast<Owner*>(owner)->*member_, remap);
    }
    bool MayHoldRefs() const override { return FieldCodec::MayHoldRefs<M>(); }

private:
    M C::*member_;
};

template <typename Owner, typename C, typename M> FieldInfo MakeField(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, Owner>,
                  "the field must belong to the registered type or a base of it");
    static_assert(!std::is_function_v<M>, "only data members can be registered as fields");
    return FieldInfo{name, std::make_shared<MemberField<Owner, C, M>>(member)};
}
