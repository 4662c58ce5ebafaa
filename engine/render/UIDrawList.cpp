#include "engine/render/UIDrawList.h"

namespace {
bool SameClip(const UIDrawCommand& c, const Rect* clip) {
    if (!clip) return !c.hasClip;
    return c.hasClip && c.clip == *clip;
}

void Append(UIDrawList& list, const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance,
            const Rect* clip, float outlineWidth, Color32 outlineColor) {
    auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.insert(list.vertices.end(), corners, corners + 4);
    // Two triangles, bottom-left -> bottom-right -> top-right, then -> top-left.
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    auto offset = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), quad, quad + 6);

    if (!list.commands.empty()) {
        UIDrawCommand& last = list.commands.back();
        bool sameOutline = !alphaIsDistance || (last.outlineWidth == outlineWidth &&
                                                (outlineWidth <= 0.0f || last.outlineColor == outlineColor));
        if (last.texture == texture && last.alphaIsDistance == alphaIsDistance && SameClip(last, clip) &&
            sameOutline && last.indexOffset + last.indexCount == offset) {
            last.indexCount += 6;
            return;
        }
    }
    UIDrawCommand cmd;
    cmd.texture = texture;
    cmd.indexOffset = offset;
    cmd.indexCount = 6;
    cmd.hasClip = clip != nullptr;
    if (clip) cmd.clip = *clip;
    cmd.alphaIsDistance = alphaIsDistance;
    cmd.outlineWidth = alphaIsDistance ? outlineWidth : 0.0f;
    cmd.outlineColor = outlineColor;
    list.commands.push_back(cmd);
}
} // namespace

void UIDrawList::AddQuad(const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance,
                         const Rect* clip) {
    Append(*this, corners, texture, alphaIsDistance, clip, 0.0f, Color32(0, 0, 0, 255));
}

void UIDrawList::AddOutlinedQuad(const UIVertex (&corners)[4], const Texture* texture, float outlineWidth,
                                 Color32 outlineColor, const Rect* clip) {
    Append(*this, corners, texture, true, clip, outlineWidth, outlineColor);
}
