#include "engine/render/UIDrawList.h"

#include "engine/render/Texture.h"

namespace {
bool SameClip(const UIDrawCommand& a, const UIDrawCommand& b) {
    if (a.hasClip != b.hasClip) return false;
    return !a.hasClip || a.clip == b.clip;
}

// Two texture slots agree when they are the same or one of the commands
// does not use it.
bool Agree(const Texture* a, const Texture* b) {
    return !a || !b || a == b;
}

// Whether `next` can be drawn in the same call as `last`: textures that
// agree, the same clip, and its indices right after last's.
bool Joins(const UIDrawCommand& last, const UIDrawCommand& next) {
    return Agree(last.texture, next.texture) && Agree(last.glyphAtlas, next.glyphAtlas) &&
           SameClip(last, next) && last.indexOffset + last.indexCount == next.indexOffset;
}

void Join(UIDrawCommand& last, const UIDrawCommand& next) {
    if (!last.texture) last.texture = next.texture;
    if (!last.glyphAtlas) last.glyphAtlas = next.glyphAtlas;
    last.indexCount += next.indexCount;
}

void AppendQuad(UIDrawList& list, const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance,
                const Rect* clip, float outlineWidth, Color32 outlineColor) {
    UIDrawCommand cmd;
    UIShading shading = UIShading::Plain;
    if (alphaIsDistance) {
        shading = UIShading::Distance;
        // No atlas: every texel a distance of one, inside the glyph.
        cmd.glyphAtlas = texture ? texture : Texture::White();
    } else if (texture) {
        shading = UIShading::Image;
        cmd.texture = texture;
    }
    if (!alphaIsDistance || outlineWidth <= 0.0f) {
        outlineWidth = 0.0f;
        outlineColor = Color32(0, 0, 0, 0);
    }
    auto base = static_cast<uint32_t>(list.vertices.size());
    for (const UIVertex& c : corners)
        list.vertices.push_back({c.position, c.uv, c.color, outlineColor, outlineWidth, shading, {}});
    // Two triangles, bottom-left -> bottom-right -> top-right, then -> top-left.
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    auto offset = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), quad, quad + 6);

    cmd.indexOffset = offset;
    cmd.indexCount = 6;
    cmd.hasClip = clip != nullptr;
    if (clip) cmd.clip = *clip;
    if (!list.commands.empty() && Joins(list.commands.back(), cmd)) {
        Join(list.commands.back(), cmd);
        return;
    }
    list.commands.push_back(cmd);
}
} // namespace

void UIDrawList::AddQuad(const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance,
                         const Rect* clip) {
    AppendQuad(*this, corners, texture, alphaIsDistance, clip, 0.0f, Color32(0, 0, 0, 0));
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
            Join(commands.back(), cmd);
        else
            commands.push_back(cmd);
    }
}
