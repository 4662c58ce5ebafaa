/*
 * Draws an outline by appending four shifted copies of the graphic's quads to the same list.
 */
#include "engine/ui/Outline.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

REGISTER_COMPONENT(Outline, effectColor, effectDistance, useGraphicAlpha);

void Outline::ModifyMesh(std::vector<UIVertex>& quads) {
    size_t n = quads.size();
    if (n == 0) return;
    // Distance-field text draws its outline in the shader (Text::DistanceFieldOutline).
    if (auto* g = GetComponent<Graphic>(); g && g->usesDistanceField()) return;
    quads.reserve(n * 5);
    Vector2 d = effectDistance;
    AppendCopy(quads, n, {d.x, d.y});
    AppendCopy(quads, n, {d.x, -d.y});
    AppendCopy(quads, n, {-d.x, d.y});
    AppendCopy(quads, n, {-d.x, -d.y});
    // The copies were appended after the original, so rotate it to the end to draw last, over
    // them: with n = 4, vertices 0..3 move to 16..19.
    std::rotate(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(n), quads.end());
}
