/*
 * Checks text layout, drawing and UTF-8 decoding with the default font. The fixture makes a canvas
 * and insists on the font; MakeText adds a label that does not wrap, and a test changes its fields
 * and measures it through preferredWidth(), preferredHeight(), GetMesh() or the canvas's draw
 * list. The labels share the font and its atlas, so one text can make the atlas grow under
 * another. Expected heights and spaces come from the font's metrics, which are in ems and are
 * multiplied by the font size.
 */
#include "UIFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace {
class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // Font::Default() without checking it.
        ASSERT_NE(Font::Default(), nullptr) << "the staged font Fonts/Main";
    }
    Text* MakeText(const char* s, int size = 20, Vector2 box = {400, 100}) {
        Text* t = MakeGraphic<Text>(canvas->transform, "Label", {0, 0}, box);
        t->text = s;
        t->fontSize = size;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        return t;
    }
    static Rect Bounds(const std::vector<UIVertex>& v) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : v) {
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(TextTest, RenderedWidthScalesWithSizeAndLength) {
    Text* t = MakeText("Gold 1.5K");
    float w20 = t->preferredWidth();
    EXPECT_GT(w20, 50);
    EXPECT_LT(w20, 150);
    t->fontSize = 40;
    EXPECT_NEAR(t->preferredWidth(), 2 * w20, 1e-3f);
    t->text = "Gold 1.5K Gold 1.5K";
    float space = Font::Default()->GetGlyph(U' ')->advance * 40;
    // Twice the text at twice the size is four times w20, plus the one space between the halves.
    EXPECT_NEAR(t->preferredWidth(), 4 * w20 + space, 0.5f);
    t->text = "Gold 1.5K   ";
    EXPECT_NEAR(t->preferredWidth(), 2 * w20, 1e-3f) << "trailing spaces take no width";
    t->text = "";
    EXPECT_EQ(t->preferredWidth(), 0);
    EXPECT_TRUE(t->GetMesh().empty());
}

TEST_F(TextTest, CharactersTheFontLacksRenderAsNothing) {
    LogCapture log;
    // The literal is split after the last escape because \xADB would be read as a single, longer
    // escape.
    Text* mixed = MakeText("A\xE4\xB8\xAD"
                           "B"); // "A中B"
    Text* plain = MakeText("AB");
    EXPECT_FLOAT_EQ(mixed->preferredWidth(), plain->preferredWidth());
    EXPECT_EQ(mixed->GetMesh().size(), plain->GetMesh().size());
    Text* chinese = MakeText("\xE6\xB2\xA1\xE6\x9C\x89\xE6\x8C\x89\xE9\x92\xAE"); // "没有按钮"
    EXPECT_EQ(chinese->preferredWidth(), 0);
    // A byte that cannot occur in UTF-8 and a lead byte with nothing after it must not cost the
    // text its A.
    Text* broken = MakeText("A\xFF\xC3");
    EXPECT_GT(broken->preferredWidth(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRect) {
    // Every alignment moves the same glyphs: by the slack of the rect.
    Text* t = MakeText("Wave 12", 30, {400, 200});
    float slackX = 400 - t->preferredWidth(), slackY = 200 - t->preferredHeight();
    t->alignment = TextAnchor::UpperLeft;
    Rect ul = Bounds(t->GetMesh());
    for (int a = 0; a < 9; ++a) {
        t->alignment = static_cast<TextAnchor>(a);
        Rect b = Bounds(t->GetMesh());
        // The nine values run row by row from the upper left, so a % 3 is the column and a / 3 the
        // row. Value 5 is the right column of the middle row: all of slackX and half of slackY.
        EXPECT_NEAR(b.x - ul.x, slackX * 0.5f * (a % 3), 1e-2f) << a;
        EXPECT_NEAR(ul.y - b.y, slackY * 0.5f * (a / 3), 1e-2f) << a;
    }
}

TEST_F(TextTest, WrapsAtSpacesToStayWithinTheWidth) {
    Text* t = MakeText("one two three four five six seven", 20, {120, 400});
    // Taken before wrapping is switched on, so these are the measures of a single line.
    float oneLine = t->preferredWidth();
    float lineHeight = t->preferredHeight();
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    EXPECT_LE(t->preferredWidth(), 120.01f);
    EXPECT_LT(t->preferredWidth(), oneLine);
    EXPECT_GT(t->preferredHeight(), 3 * lineHeight);
    // A word longer than the line breaks inside itself.
    t->text = "Supercalifragilistic";
    EXPECT_LE(t->preferredWidth(), 120.01f);
    EXPECT_GT(t->preferredHeight(), lineHeight);
    // Explicit line breaks always count.
    t->text = "a\nb\nc";
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    float three = t->preferredHeight();
    t->text = "a";
    float one = t->preferredHeight();
    // A block is one glyph height plus a line height for each further line, so the glyph height
    // cancels out and two line heights remain.
    EXPECT_NEAR(three - one, 2 * Font::Default()->lineHeight() * 20, 1e-3f);
}

TEST_F(TextTest, TruncateDropsLinesBelowTheRectButKeepsTheFirst) {
    Text* t = MakeText("1\n2\n3\n4\n5", 20, {100, 55});
    float lineHeight = Font::Default()->lineHeight() * 20;
    float glyph = (Font::Default()->ascent() - Font::Default()->descent()) * 20;
    EXPECT_NEAR(t->preferredHeight(), lineHeight + glyph, 1e-3f) << "two lines fit in 55";
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_NEAR(t->preferredHeight(), 4 * lineHeight + glyph, 1e-3f);
    t->verticalOverflow = VerticalWrapMode::Truncate;
    t->rectTransform()->sizeDelta = {100, 5};
    EXPECT_NEAR(t->preferredHeight(), glyph, 1e-3f) << "too small a rect still shows one line";
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = MakeText("Collect 12.5M gold now", 60, {200, 40});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 60;
    int size = t->fontSizeUsed();
    EXPECT_LT(size, 60);
    EXPECT_GE(size, 8);
    EXPECT_LE(t->preferredWidth(), 200.01f);
    EXPECT_LE(t->preferredHeight(), 40.01f);
    t->resizeTextMaxSize = size + 1;
    t->fontSize = size + 1;
    // With best fit off the fixed size is used, and the label still does not wrap, so the width
    // alone shows that size + 1 is too big.
    t->resizeTextForBestFit = false;
    EXPECT_GT(t->preferredWidth(), 200) << "one size larger would not fit";
}

TEST_F(TextTest, OutlineIsDrawnByTheTextShaderAndShadowAsACopy) {
    Text* t = MakeText("Hi", 32);
    canvas->BuildDrawList();
    size_t glyphVerts = canvas->drawList().vertices.size();
    ASSERT_GT(glyphVerts, 0u);
    EXPECT_EQ(canvas->drawList().commands[0].glyphAtlas, Font::Default()->atlas());
    EXPECT_EQ(canvas->drawList().vertices[0].shading, UIShading::Distance);
    auto* outline = t->node->AddComponent<Outline>();
    outline->effectDistance = {2, 2};
    outline->effectColor = Color::black();
    canvas->BuildDrawList();
    ASSERT_EQ(canvas->drawList().commands.size(), 1u);
    // The outline travels in fields of the existing vertices, so it adds no geometry.
    EXPECT_EQ(canvas->drawList().vertices.size(), glyphVerts);
    // A distance of 2 at font size 32 is 0.0625 em, scaled by kAlphaPerEm; the same distance on
    // larger text gives a smaller value.
    EXPECT_NEAR(canvas->drawList().vertices[0].outlineWidth, 2.0f / 32 * Font::kAlphaPerEm, 1e-4f);
    EXPECT_EQ(canvas->drawList().vertices[0].outlineColor, Color32(0, 0, 0, 255));
    // Switched off first so that the doubled count comes from the shadow alone.
    outline->SetEnabled(false);
    t->node->AddComponent<Shadow>();
    canvas->BuildDrawList();
    EXPECT_EQ(canvas->drawList().vertices.size(), 2 * glyphVerts);
    EXPECT_EQ(canvas->drawList().vertices[0].color.a, 128) << "the shadow copy comes first, half black";
}

TEST_F(TextTest, TextsStayValidWhenTheAtlasGrows) {
    Text* first = MakeText("ABC");
    canvas->BuildDrawList();
    Font* font = Font::Default();
    int version = font->atlasVersion();
    // Enough different letters (Latin, Greek, Cyrillic) to outgrow the first atlas.
    std::string many;
    auto add = [&](char32_t from, char32_t to) {
        for (char32_t c = from; c < to; ++c) { // two-byte UTF-8
            // The lead byte carries the upper bits and the second byte the low six: U+0391 becomes
            // CE 91. This form holds from U+0080 to U+07FF, which covers the ranges below.
            many += static_cast<char>(0xC0 | (c >> 6));
            many += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    add(0x100, 0x180);
    add(0x391, 0x3C9);
    add(0x410, 0x450);
    MakeText(many.c_str());
    canvas->BuildDrawList();
    // Without growth the checks below would prove nothing, so the test stops here.
    ASSERT_GT(font->atlasVersion(), version);
    // The first text's corners still sample its glyphs: texel coordinates
    // times the new atlas size land on the glyph's rect.
    const Font::Glyph* a = font->GetGlyph(U'A');
    // Vertex 0 belongs to the first label, drawn before the long one, and so to its letter A.
    const UIDrawVertex& v0 = canvas->drawList().vertices[0];
    EXPECT_NEAR(v0.uv.x * font->atlas()->width(), a->uv.xMin(), 1e-2f);
    EXPECT_NEAR(v0.uv.y * font->atlas()->height(), a->uv.yMin(), 1e-2f);
    EXPECT_EQ(first->GetMesh()[0].uv, v0.uv);
}

TEST_F(TextTest, Utf8Decoding) {
    struct Case {
        const char* text;
        std::u32string codepoints;
    };
    // The cases cover sequences of one to four bytes, then broken ones. A bad byte or a sequence
    // cut short gives one U+FFFD, and what follows is still decoded: C3 before a keeps the a, and
    // E4 B8 at the end gives one replacement, not two.
    for (const auto& [text, cps] : {Case{"Ab", U"Ab"},
                                    {"\xC3\xA9", U"\u00E9"},
                                    {"\xE4\xB8\xAD", U"\u4E2D"},
                                    {"\xF0\x9F\x98\x80", U"\U0001F600"},
                                    {"\xFF"
                                     "a",
                                     U"\uFFFD"
                                     "a"},
                                    {"\xE4\xB8", U"\uFFFD"},
                                    {"\xC3"
                                     "a",
                                     U"\uFFFD"
                                     "a"}}) {
        std::vector<char32_t> out;
        TextGenerator::Decode(text, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), cps) << text;
    }
}
