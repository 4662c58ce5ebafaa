#include "engine/render/UIDrawList.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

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

// The bounds of a quad in clip space (x and y), seen through `vp`; false
// when a corner is behind the eye. A flat view (an overlay's) maps the
// corners without the divide.
struct ClipBox {
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
};
bool ClipBounds(const Matrix4x4& vp, const Vector3 (&corners)[4], ClipBox& box) {
    const float* m = vp.m; // m[column * 4 + row]
    const bool flat = m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f;
    box = ClipBox{};
    for (const Vector3& c : corners) {
        float x, y;
        if (flat) {
            x = m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12];
            y = m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13];
        } else {
            Vector4 p = vp * Vector4(c, 1.0f);
            if (p.w <= 0.0f) return false;
            x = p.x / p.w, y = p.y / p.w;
        }
        box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
    }
    return true;
}

// The share of the view a quad's bounds cover, seen through `vp`; 0 when a
// corner is behind the eye.
float ShareOfView(const Matrix4x4& vp, const Vector3 (&corners)[4]) {
    ClipBox b;
    if (!ClipBounds(vp, corners, b)) return 0.0f;
    // Clip space is 2 across and 2 high; what lies outside it is not shaded.
    const float x0 = std::max(b.x0, -1.0f), x1 = std::min(b.x1, 1.0f);
    const float y0 = std::max(b.y0, -1.0f), y1 = std::min(b.y1, 1.0f);
    if (x1 <= x0 || y1 <= y0) return 0.0f;
    return (x1 - x0) * (y1 - y0) * 0.25f;
}

// Whether the image and plain quads of `c` (its vertices in `list`) cover
// at least kLargeImageArea of the view through `vp` together. Quads are six
// indices each, corners 0, 1, 2 and 5 (see AppendQuad); counting stops as
// soon as the answer is known, so only the quads before it are projected.
bool HasLargeImages(const UIDrawList& list, const Matrix4x4& vp, const UIDrawCommand& c) {
    const size_t end = std::min<size_t>(static_cast<size_t>(c.indexOffset) + c.indexCount, list.indices.size());
    float share = 0.0f;
    for (size_t k = c.indexOffset; k + 6 <= end; k += 6) {
        const uint32_t at[4] = {list.indices[k], list.indices[k + 1], list.indices[k + 2], list.indices[k + 5]};
        if (at[0] >= list.vertices.size() || at[1] >= list.vertices.size() || at[2] >= list.vertices.size() ||
            at[3] >= list.vertices.size() || list.vertices[at[0]].shading == UIShading::Distance)
            continue;
        const Vector3 corners[4] = {list.vertices[at[0]].position, list.vertices[at[1]].position,
                                    list.vertices[at[2]].position, list.vertices[at[3]].position};
        share += ShareOfView(vp, corners);
        if (share >= kLargeImageArea) return true;
    }
    return false;
}

// Whether `next` can be drawn in the same call as `last` (both with their
// vertices in `list`, seen through `vp`): textures that agree, the same
// clip, its indices right after last's, and no large area of images made to
// pay for the text program.
bool Joins(const UIDrawList& list, const Matrix4x4& vp, const UIDrawCommand& last, const UIDrawCommand& next) {
    if (!Agree(last.texture, next.texture) || !Agree(last.glyphAtlas, next.glyphAtlas) || !SameClip(last, next) ||
        last.indexOffset + last.indexCount != next.indexOffset)
        return false;
    if (last.hasText() == next.hasText()) return true;
    return !HasLargeImages(list, vp, last.hasText() ? next : last);
}

void Join(UIDrawCommand& last, const UIDrawCommand& next) {
    if (!last.texture) last.texture = next.texture;
    if (!last.glyphAtlas) last.glyphAtlas = next.glyphAtlas;
    last.indexCount += next.indexCount;
    last.shadings |= next.shadings;
}

// Whether a quad hides what is under it and is large enough to be worth
// leaving out what it hides: see UIDrawList::covers.
bool Covers(const UIDrawList& list, const UIVertex (&corners)[4], const Texture* texture, UIShading shading) {
    if (shading == UIShading::Distance) return false;
    for (const UIVertex& c : corners)
        if (c.color.a != 255) return false;
    const Vector3 at[4] = {corners[0].position, corners[1].position, corners[2].position, corners[3].position};
    ClipBox b;
    if (!ClipBounds(list.viewProjection, at, b)) return false;
    // Clip space is 2 across: a 32nd of the view is 1/16.
    if (b.x1 - b.x0 < 0.0625f && b.y1 - b.y0 < 0.0625f) return false;
    if (shading == UIShading::Plain) return true;
    float u0 = corners[0].uv.x, u1 = u0, v0 = corners[0].uv.y, v1 = v0;
    for (const UIVertex& c : corners) {
        u0 = std::min(u0, c.uv.x), u1 = std::max(u1, c.uv.x);
        v0 = std::min(v0, c.uv.y), v1 = std::max(v1, c.uv.y);
    }
    return texture->IsOpaqueIn(Rect::MinMaxRect(u0, v0, u1, v1));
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
    cmd.shadings = ShadingBit(shading);
    if (Covers(list, corners, texture, shading)) {
        UICover cover{{corners[0].position, corners[1].position, corners[2].position, corners[3].position},
                      cmd.hasClip,
                      cmd.clip};
        list.covers.push_back(cover);
    }
    if (!list.commands.empty() && Joins(list, list.viewProjection, list.commands.back(), cmd)) {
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
    // The appended commands are told large or small as the other list sees
    // them (both lists' vertices are in one space, drawn with one view).
    for (UIDrawCommand cmd : other.commands) {
        cmd.indexOffset += indexBase;
        if (!commands.empty() && Joins(*this, other.viewProjection, commands.back(), cmd))
            Join(commands.back(), cmd);
        else
            commands.push_back(cmd);
    }
    covers.insert(covers.end(), other.covers.begin(), other.covers.end());
}
