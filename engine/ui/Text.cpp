/*
 * Feeds a label's settings to its TextGenerator and turns the resulting glyph quads into a mesh.
 * OnPopulateMesh does the layout, and the size getters read what it left in the generator.
 * DistanceFieldOutline looks for an Outline on the node and converts its distance into the units
 * of the font's distance field.
 */
#include "engine/ui/Text.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

REGISTER_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
              LowerLeft, LowerCenter, LowerRight);
REGISTER_ENUM(HorizontalWrapMode, Wrap, Overflow);
REGISTER_ENUM(VerticalWrapMode, Truncate, Overflow);
REGISTER_COMPONENT(Text, color, raycastTarget, text, font, fontSize, lineSpacing, alignment,
                   horizontalOverflow, verticalOverflow, resizeTextForBestFit, resizeTextMinSize,
                   resizeTextMaxSize);

Font* Text::activeFont() const {
    return font ? font.get() : Font::Default();
}

const Texture* Text::mainTexture() const {
    Font* f = activeFont();
    return f ? f->atlas() : nullptr;
}

void Text::AppendState(std::string& state) const {
    Font* f = activeFont();
    Append(state, f);
    // A changed atlas alters the state although no field of the label did.
    if (f) Append(state, f->atlasVersion());
    // The length goes before the characters, so the fields after them cannot be mistaken for text.
    Append(state, text.size());
    state.append(text);
    Append(state, fontSize);
    Append(state, lineSpacing);
    Append(state, alignment);
    Append(state, horizontalOverflow);
    Append(state, verticalOverflow);
    Append(state, resizeTextForBestFit);
    Append(state, resizeTextMinSize);
    Append(state, resizeTextMaxSize);
}

void Text::OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& rect) {
    Font* f = activeFont();
    TextGenerationSettings s;
    s.font = f;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.resizeTextForBestFit = resizeTextForBestFit;
    s.resizeTextMinSize = resizeTextMinSize;
    s.resizeTextMaxSize = resizeTextMaxSize;
    s.rect = rect;
    // Runs even without a font: the generator then clears its old quads and sizes.
    generator_.Populate(text, s);
    if (!f) return;
    // Read after Populate, which can add glyphs to the atlas. Quad uvs are in pixels: on a 512
    // wide atlas, 128 becomes 0.25.
    const Texture* atlas = f->atlas();
    float iw = 1.0f / static_cast<float>(atlas->width()), ih = 1.0f / static_cast<float>(atlas->height());
    Color32 c = ToColor32(color);
    quads.reserve(generator_.quads().size() * 4);
    for (const auto& q : generator_.quads())
        AddQuad(quads, q.position.min(), q.position.max(), {q.uv.xMin() * iw, q.uv.yMin() * ih},
                {q.uv.xMax() * iw, q.uv.yMax() * ih}, c);
}

float Text::preferredWidth() {
    GetMesh();
    return generator_.renderedWidth();
}

float Text::preferredHeight() {
    GetMesh();
    return generator_.renderedHeight();
}

int Text::fontSizeUsed() {
    GetMesh();
    return generator_.fontSizeUsed();
}

// The first enabled Outline decides, even when its distance is zero and the answer is false.
bool Text::DistanceFieldOutline(float& width, Color& outColor) {
    for (const auto& c : node->components()) {
        if (CanvasWalker::Classify(c.get()) != CanvasWalker::Kind::MeshEffect) continue;
        auto* o = ComponentCast<Outline>(c.get());
        if (!o || !o->enabled()) continue;
        // At least 1, as the size is 0 before the first layout and is divided by below.
        float size = static_cast<float>(std::max(1, generator_.fontSizeUsed()));
        float d = std::max(std::fabs(o->effectDistance.x), std::fabs(o->effectDistance.y));
        // Distance (1, -2) at size 20 gives 2 / 20 = 0.1 em, scaled by kAlphaPerEm and capped at
        // 0.5.
        width = std::min(0.5f, d / size * Font::kAlphaPerEm);
        outColor = o->effectColor;
        if (o->useGraphicAlpha) outColor.a *= color.a;
        return width > 0;
    }
    return false;
}
