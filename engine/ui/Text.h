#pragma once
// A text label: UTF-8 text in a TrueType font (the default font "Fonts/Main"
// when none is set), laid out in the rect by alignment, wrapping and overflow
// (see TextAnchor.h), optionally shrunk to fit (resizeTextForBestFit picks
// the largest size from resizeTextMinSize to resizeTextMaxSize that fits).
// Lines break at '\n'. An outline or a drop shadow comes from an Outline or
// Shadow component on the same node. Characters the font lacks show nothing.
//
// preferredWidth / preferredHeight are the size the text actually renders
// at its current settings (after wrapping and best fit), in canvas units.
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

#include <string>

class Text : public Graphic {
public:
    std::string text;
    Ref<Font> font;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Font* activeFont() const;
    const Texture* mainTexture() const override;
    bool usesDistanceField() const override { return true; }
    // An Outline on the node is drawn by the text shader (crisp at any size,
    // up to 0.15 of the font size wide).
    bool DistanceFieldOutline(float& width, Color& color) override;

    float preferredWidth();
    float preferredHeight();
    // The size drawn (fontSize, or the best fit).
    int fontSizeUsed();

protected:
    void AppendState(std::string& state) const override;
    void OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& rect) override;

private:
    TextGenerator generator_;
};
