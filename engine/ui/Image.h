#pragma once
// Shows a sprite (or a plain colour when it has none), tinted by color.
//
//   Simple  the sprite stretched over the rect (preserveAspect fits it inside)
//   Sliced  nine-slice: the sprite's border keeps its size, the middle
//           stretches (a sprite without a border draws as Simple)
//   Filled  only fillAmount (0..1) of the sprite shows, growing from
//           fillOrigin: Horizontal (Left, Right), Vertical (Bottom, Top), or
//           Radial360 around the centre from Bottom, Right, Top or Left,
//           clockwise unless fillClockwise is false
//
// In templates the type is written "imageType" ("type" names the component).
//
// Sizes: a sprite pixel is 1 / pixelsPerUnit canvas units, where
// pixelsPerUnit = sprite.pixelsPerUnit / canvas.referencePixelsPerUnit *
// pixelsPerUnitMultiplier (1 with the defaults).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    Ref<Sprite> sprite;
    Ref<Sprite> overrideSprite; // shown instead of sprite when set (button sprite swaps)
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0; // an OriginHorizontal, OriginVertical or Origin360 value
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
    const Texture* mainTexture() const override;
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's pixels (anchors collapse to anchorMin).
    void SetNativeSize();

protected:
    void AppendState(std::string& state) const override;
    void OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& rect) override;

private:
    Rect DrawingRect(const Rect& rect) const;
    void Sliced(std::vector<UIVertex>& quads, const Rect& rect, Color32 c) const;
    void Filled(std::vector<UIVertex>& quads, const Rect& rect, Color32 c) const;
};
