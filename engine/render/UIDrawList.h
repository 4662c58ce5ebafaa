#pragma once
// Geometry the UI toolkit builds for one canvas and hands to the renderer:
// coloured, textured triangles in the canvas's space, grouped in commands
// that draw in one call each.
//
// Each vertex says how its quad is shaded (an image sampled from the
// command's texture, plain colour, or text from a signed-distance atlas with
// its outline), and a command binds two textures at once: the images' and
// the text's. So images, plain panels and labels that follow each other in
// drawing order join one command as long as they agree on those two textures
// and the clip. Within a command triangles are drawn (and blended) in the
// order they were added, as separate calls would.
//
// A command with text draws with the full UI program; one without, with a
// cheaper program that has no distance-field path. The full program pays for
// its text path (and a second texture read) on every pixel it shades, images
// included, so a large run of images is kept out of a command with text even
// where the two could join (see kLargeImageArea): one more draw call saves
// shading a large area the expensive way.
//
// A list also keeps its covers: large quads that hide whatever was drawn
// under them (plain or opaque texels, at full alpha). The renderer leaves
// out of the cameras drawn before the list the rows that covers hide.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

class Texture;

// A corner of a graphic's quad, in its own space or the canvas's.
struct UIVertex {
    Vector3 position; // canvas space (overlay: screen pixels, origin bottom-left)
    Vector2 uv;
    Color32 color;
};

// How the UI shader colours a quad.
enum class UIShading : uint8_t {
    Image,    // the command's texture at uv, times the colour
    Plain,    // the colour alone (samples nothing)
    Distance, // the command's glyph atlas holds signed distances (text)
};

// A corner as the renderer draws it: UIVertex and the quad's shading.
struct UIDrawVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
    // Distance text only: the glyph edge is where the atlas alpha is 0.5; an
    // outline of outlineWidth (in alpha units, 0..0.5) is drawn outside it in
    // outlineColor. 0 draws no outline.
    Color32 outlineColor;
    float outlineWidth;
    UIShading shading;
    uint8_t padding[3];
};

// The bit of a shading in UIDrawCommand::shadings.
constexpr uint8_t ShadingBit(UIShading s) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(s));
}

struct UIDrawCommand {
    // What Image quads sample; nullptr when the command has none.
    const Texture* texture = nullptr;
    // The distance atlas Distance quads sample; nullptr when it has none.
    const Texture* glyphAtlas = nullptr;
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
    bool hasClip = false;
    Rect clip; // screen pixels, when hasClip
    // The shadings its quads use (ShadingBit).
    uint8_t shadings = 0;

    bool hasText() const { return (shadings & ShadingBit(UIShading::Distance)) != 0; }
};

// Images and plain quads covering at least this share of the view together
// (their bounds, through the list's viewProjection) are kept in a command
// of their own rather than joined to text.
constexpr float kLargeImageArea = 1.0f / 64.0f;

// A quad of a list that replaces every pixel it covers: its corners in the
// list's space (as added) and its clip.
struct UICover {
    Vector3 corners[4];
    bool hasClip = false;
    Rect clip; // screen pixels, when hasClip
};

struct UIDrawList {
    std::vector<UIDrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    // Quads that hide what is under them and are not tiny (at least a 32nd
    // of the view across or high, as seen through viewProjection when they
    // are added): image quads whose texels, filtering included, are all
    // opaque, and plain quads, at full alpha on every corner. Text never
    // covers.
    std::vector<UICover> covers;
    Matrix4x4 viewProjection; // canvas space -> clip space

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        covers.clear();
    }
    // Appends a quad (corners counter-clockwise from bottom-left) sampling
    // `texture` (nullptr: plain colour), or, with alphaIsDistance, a glyph
    // quad of the distance atlas `texture` (nullptr: solid, as from an
    // atlas of ones). It joins the previous command when their textures and
    // clip agree.
    void AddQuad(const UIVertex (&corners)[4], const Texture* texture, bool alphaIsDistance = false,
                 const Rect* clip = nullptr);
    // A signed-distance glyph quad with an outline (see UIDrawVertex).
    void AddOutlinedQuad(const UIVertex (&corners)[4], const Texture* texture, float outlineWidth,
                         Color32 outlineColor, const Rect* clip = nullptr);
    // Appends another list's geometry and commands after this one's, in
    // order; a command joins the one before it when their textures and clip
    // agree, so lists drawn one after another with the same view draw in as
    // few calls as one list would. viewProjection is left as it is: only
    // lists whose vertices are in the same space, drawn with the same view,
    // belong together.
    void Append(const UIDrawList& other);
};
