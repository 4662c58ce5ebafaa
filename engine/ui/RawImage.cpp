/*
 * Draws one texture as a single tinted quad whose texture coordinates come from uvRect.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(RawImage, color, raycastTarget, texture, uvRect);

void RawImage::SetNativeSize() {
    Texture* t = texture.get();
    RectTransform* rt = rectTransform();
    if (!t || !rt) return;
    // Equal anchors cancel the parent's size, leaving sizeDelta as the whole size: a 256 x 128
    // texture with uvRect 0.5 wide and 1 high gives 128 x 128.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = Vector2(static_cast<float>(t->width()) * uvRect.width,
                            static_cast<float>(t->height()) * uvRect.height);
}

void RawImage::AppendState(std::string& state) const {
    Append(state, texture.get());
    Append(state, uvRect);
}

void RawImage::OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& r) {
    AddQuad(quads, r.min(), r.max(), uvRect.min(), uvRect.max(), ToColor32(color));
}
