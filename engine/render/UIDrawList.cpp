#include "engine/render/UIDrawList.h"

namespace {
bool SameClip(const UIDrawCommand& c, const Rect* clip) {
    if (!clip) return !c.hasClip;
    return c.hasClip && c.clip == *clip;
}

// Whether `next` can be drawn in the same call as `last`: the same texture,
// shader mode, clip and outline, and its indices right after last's.
bool Joins(const UIDrawCommand& last, const UIDrawCommand& next) {
    bool sameOutline =
        !next.alphaIsDistance || (last.outlineWidth == next.outlineWidth &&
                                  (next.outlineWidth <= 0.0f || last.outlineColor == next.outlineColor));
    return last.texture == next.texture && last.alphaIsDistance == next.alphaIsDistance &&
           SameClip(last, next.hasClip ? &next.clip : nullptr) && sameOutline &&
           last.indexOffset + last.indexCount == next.indexOffset;
}

void AppendQuad(UIDrawList& list, const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance,
                const Rect* clip, float outlineWidth, Color32 outlineColor) {
    auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.insert(list.vertices.end(), corners, corners + 4);
    // Two triangles, bottom-left -> bottom-right -> top-right, then -> top-left.
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    auto offset = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), quad, quad + 6);

    UIDrawCommand cmd;
    cmd.texture = texture;
    cmd.indexOffset = offset;
    cmd.indexCount = 6;
    cmd.hasClip = clip != nullptr;
    if (clip) cmd.clip = *clip;
    cmd.alphaIsDistance = alphaIsDistance;
    cmd.outlineWidth = alphaIsDistance ? outlineWidth : 0.0f;
    cmd.outlineColor = outlineColor;
    if (!list.commands.empty() && Joins(list.commands.back(), cmd)) {
        list.commands.back().indexCount += 6;
        return;
    }
    list.commands.push_back(cmd);
}
} // namespace

void UIDrawList::AddQuad(const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance,
                         const Rect* clip) {
    AppendQuad(*this, corners, texture, alphaIsDistance, clip, 0.0f, Color32(0, 0, 0, 255));
}

void UIDrawList::AddOutlinedQuad(const UIVertex (&corners)[4], const Texture* texture, float outlineWidth,
                                 Color32 outlineColor, const Rect* clip) {
    AppendQuad(*this, corners, texture, true, clip, outlineWidth, outlineColor);
}

void UIDrawList::Append(const UIDrawList& other) {
    auto vertexBase = static_cast<uint32_t>(vertices.size());
    auto indexBase = static_cast<uint32_t>(indices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.resize(indexBase + other.indices.size());
    for (size_t i = 0; i < other.indices.size(); ++i)
        indices[indexBase + i] = vertexBase + other.indices[i];
    for (UIDrawCommand cmd : other.commands) {
        cmd.indexOffset += indexBase;
        if (!commands.empty() && Joins(commands.back(), cmd))
            commands.back().indexCount += cmd.indexCount;
        else
            commands.push_back(cmd);
    }
}
