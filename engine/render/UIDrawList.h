#pragma once
// Geometry the UI toolkit builds for one canvas and hands to the renderer:
// coloured, textured triangles in the canvas's space, grouped in commands that
// share a texture so they draw in one call.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

class Texture;

struct UIVertex {
    Vector3 position; // canvas space (overlay: screen pixels, origin bottom-left)
    Vector2 uv;
    Color32 color;
};

struct UIDrawCommand {
    const Texture* texture = nullptr; // nullptr: plain white
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
    bool hasClip = false;
    Rect clip; // screen pixels, when hasClip
    bool alphaIsDistance = false; // text drawn from a signed-distance atlas
    // Signed-distance text only: the glyph edge is where the atlas alpha is
    // 0.5; an outline of outlineWidth (in alpha units, 0..0.5) is drawn
    // outside it in outlineColor. 0 draws no outline.
    float outlineWidth = 0.0f;
    Color32 outlineColor = Color32(0, 0, 0, 255);
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    Matrix4x4 viewProjection; // canvas space -> clip space

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Appends a quad (corners counter-clockwise from bottom-left); merges with
    // the previous command when texture and state match.
    void AddQuad(const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance = false,
                 const Rect* clip = nullptr);
    // A signed-distance glyph quad with an outline (see UIDrawCommand).
    void AddOutlinedQuad(const UIVertex (&corners)[4], const Texture* texture, float outlineWidth,
                         Color32 outlineColor, const Rect* clip = nullptr);
    // Appends another list's geometry and commands after this one's, in
    // order; a command joins the one before it when their texture and state
    // match, so lists drawn one after another with the same view draw in as
    // few calls as one list would. viewProjection is left as it is: only
    // lists whose vertices are in the same space, drawn with the same view,
    // belong together.
    void Append(const UIDrawList& other);
};
