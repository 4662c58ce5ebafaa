/*
 * Doubles a mesh by adding a shifted copy of its vertices in effectColor ahead of the originals.
 * ModifyMesh has AppendCopy add the copies at the end, then moves them to the front.
 */
#include "engine/ui/Shadow.h"

#include "engine/assets/TypeRegistrar.h"

#include <algorithm>

REGISTER_COMPONENT(Shadow, effectColor, effectDistance, useGraphicAlpha);

void Shadow::AppendCopy(std::vector<UIVertex>& quads, size_t count, Vector2 offset) const {
    Color32 c(static_cast<uint8_t>(Mathf::Clamp01(effectColor.r) * 255.0f + 0.5f),
              static_cast<uint8_t>(Mathf::Clamp01(effectColor.g) * 255.0f + 0.5f),
              static_cast<uint8_t>(Mathf::Clamp01(effectColor.b) * 255.0f + 0.5f), 255);
    float a = Mathf::Clamp01(effectColor.a);
    for (size_t i = 0; i < count; ++i) {
        // Copied by value, since push_back below may move the storage.
        UIVertex v = quads[i];
        v.position.x += offset.x;
        v.position.y += offset.y;
        // With effectColor alpha 0.5 and a vertex alpha of 128, 0.5 * 128 / 255 * 255 + 0.5 =
        // 64.5, stored as 64.
        float alpha = useGraphicAlpha ? a * (static_cast<float>(v.color.a) / 255.0f) : a;
        v.color = Color32(c.r, c.g, c.b, static_cast<uint8_t>(alpha * 255.0f + 0.5f));
        quads.push_back(v);
    }
}

// The copies go first so they draw behind the graphic.
void Shadow::ModifyMesh(std::vector<UIVertex>& quads) {
    size_t n = quads.size();
    if (n == 0) return;
    quads.reserve(n * 2);
    AppendCopy(quads, n, effectDistance);
    // With n = 4, vertices 4..7 become 0..3 and the originals 4..7, order kept within both halves.
    std::rotate(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(n), quads.end());
}

void Shadow::AppendState(std::string& state) const {
    state.append(reinterpret_cast<const char*>(&effectColor), sizeof(effectColor));
    state.append(reinterpret_cast<const char*>(&effectDistance), sizeof(effectDistance));
    state.push_back(useGraphicAlpha ? 1 : 0);
}
