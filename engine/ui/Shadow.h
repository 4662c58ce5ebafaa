#pragma once
// Draws a copy of the graphic behind it, offset by effectDistance, in
// effectColor (times the graphic's own alpha when useGraphicAlpha).
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/BaseMeshEffect.h"

class Shadow : public BaseMeshEffect {
public:
    Color effectColor = Color(0, 0, 0, 0.5f);
    Vector2 effectDistance = Vector2(1, -1);
    bool useGraphicAlpha = true;

    void ModifyMesh(std::vector<UIVertex>& quads) override;
    void AppendState(std::string& state) const override;

protected:
    // Appends to `quads` a copy of the first `count` vertices moved by
    // `offset` in effectColor.
    void AppendCopy(std::vector<UIVertex>& quads, size_t count, Vector2 offset) const;
};
