#pragma once
// Shows a texture as it is (a render texture from an off-screen camera, a
// loaded picture): uvRect picks the part of it that covers the rect.
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    Rect uvRect = Rect(0, 0, 1, 1);

    const Texture* mainTexture() const override { return texture.get(); }
    // Sizes the rect to the texture's pixels (anchors collapse to anchorMin).
    void SetNativeSize();

protected:
    void AppendState(std::string& state) const override;
    void OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& rect) override;
};
