// UIDrawList::AddQuad: quads that can be drawn together share one command.
#include "engine/render/UIDrawList.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A unit quad whose corners carry `tag` in their red channel, so a test can
// tell the quads apart after they were joined.
void Quad(UIDrawList& list, const Texture* t, bool distance = false, const Rect* clip = nullptr,
          uint8_t tag = 0) {
    Color32 c(tag, 0, 0, 255);
    UIVertex v[4] = {
        {{0, 0, 0}, {0, 0}, c}, {{1, 0, 0}, {1, 0}, c}, {{1, 1, 0}, {1, 1}, c}, {{0, 1, 0}, {0, 1}, c}};
    list.AddQuad(v, t, distance, clip);
}

// A view in which the unit quads above are tiny: whatever their shadings,
// they are too small to be kept apart.
Matrix4x4 WideView() {
    return Matrix4x4::Ortho(0, 1000, 0, 1000, -1, 1);
}

TEST(RenderUIDrawList, ImagesPlainQuadsAndTextJoinWhileTexturesAndClipAgree) {
    Texture a(1, 1), b(1, 1), font(1, 1), otherFont(1, 1);
    Rect clip(0, 0, 10, 10), other(0, 0, 5, 5);
    UIDrawList list;
    list.viewProjection = WideView();
    Quad(list, &a);                    // 0: image of a
    Quad(list, nullptr);               //    plain colour: joins
    Quad(list, &font, true);           //    text: joins, the atlas goes in the second slot
    Quad(list, &a);                    //    a again: joins
    Quad(list, &b);                    // 1: another image texture
    Quad(list, &otherFont, true);      //    text of another font: joins (b's glyph slot was free)
    Quad(list, &font, true);           // 2: the first font again
    Quad(list, &font, true, &clip);    // 3: clipped
    Quad(list, nullptr, false, &clip); //    same clip: joins
    Quad(list, &font, true, &other);   // 4: another clip
    ASSERT_EQ(list.commands.size(), 5u);
    const auto& c = list.commands;
    EXPECT_EQ(c[0].texture, &a);
    EXPECT_EQ(c[0].glyphAtlas, &font);
    EXPECT_EQ(c[0].indexCount, 24u);
    EXPECT_EQ(c[1].texture, &b);
    EXPECT_EQ(c[1].glyphAtlas, &otherFont);
    EXPECT_EQ(c[1].indexOffset, 24u);
    EXPECT_EQ(c[2].texture, nullptr) << "text alone needs no image texture";
    EXPECT_EQ(c[2].glyphAtlas, &font);
    EXPECT_TRUE(c[3].hasClip);
    EXPECT_EQ(c[3].indexCount, 12u);
    EXPECT_EQ(c[4].clip, other);
    EXPECT_EQ(list.vertices.size(), 40u);
    ASSERT_EQ(list.indices.size(), 60u);
    // Indices of the second quad point at its own corners.
    EXPECT_EQ(list.indices[6], 4u);
    EXPECT_EQ(list.indices[8], 6u);
    // Each vertex says how its quad is shaded.
    const UIShading expected[] = {
        UIShading::Image,    UIShading::Plain,    UIShading::Distance, UIShading::Image, UIShading::Image,
        UIShading::Distance, UIShading::Distance, UIShading::Distance, UIShading::Plain, UIShading::Distance};
    for (size_t q = 0; q < std::size(expected); ++q)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(list.vertices[q * 4 + k].shading, expected[q]) << "quad " << q;
}

TEST(RenderUIDrawList, InterleavedQuadsKeepTheirOrderInOneCommand) {
    Texture sprites(1, 1), font(1, 1);
    UIDrawList list;
    list.viewProjection = WideView();
    for (uint8_t i = 0; i < 6; ++i)
        Quad(list, i % 2 ? &font : &sprites, i % 2 == 1, nullptr, i);
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.indices.size(), 36u);
    // Triangles are drawn in index order: quad i's come i-th, and point at
    // its own corners.
    for (size_t i = 0; i < 36; ++i)
        EXPECT_EQ(list.vertices[list.indices[i]].color.r, i / 6) << "index " << i;
}

TEST(RenderUIDrawList, OutlinesTravelWithTheirVertices) {
    Texture atlas(1, 1);
    UIVertex v[4] = {};
    UIDrawList list;
    list.AddOutlinedQuad(v, &atlas, 0.1f, Color32(0, 0, 0, 255));
    list.AddOutlinedQuad(v, &atlas, 0.2f, Color32(255, 0, 0, 128)); // fading: another alpha
    list.AddQuad(v, &atlas, true);
    list.AddOutlinedQuad(v, &atlas, 0.0f, Color32(255, 0, 0, 255)); // no width: no outline
    ASSERT_EQ(list.commands.size(), 1u) << "outlines no longer split commands";
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_EQ(list.vertices[0].outlineWidth, 0.1f);
    EXPECT_EQ(list.vertices[3].outlineColor, Color32(0, 0, 0, 255));
    EXPECT_EQ(list.vertices[4].outlineWidth, 0.2f);
    EXPECT_EQ(list.vertices[7].outlineColor, Color32(255, 0, 0, 128));
    EXPECT_EQ(list.vertices[8].outlineWidth, 0.0f);
    EXPECT_EQ(list.vertices[12].outlineWidth, 0.0f);
    list.Clear();
    EXPECT_TRUE(list.commands.empty() && list.vertices.empty() && list.indices.empty());
}

TEST(RenderUIDrawList, TextWithoutAnAtlasDrawsSolidAndKeepsToItself) {
    Texture font(1, 1);
    UIDrawList list;
    Quad(list, nullptr, true);
    Quad(list, &font, true);
    ASSERT_EQ(list.commands.size(), 2u) << "a real atlas would change what the first quad samples";
    EXPECT_EQ(list.commands[0].glyphAtlas, Texture::White());
    EXPECT_EQ(list.commands[1].glyphAtlas, &font);
}

TEST(RenderUIDrawList, AppendJoinsListsEndToEnd) {
    Texture a(1, 1), b(1, 1), font(1, 1);
    Rect clip(0, 0, 10, 10);
    UIDrawList first, text, second, clipped, empty;
    for (UIDrawList* l : {&first, &text, &second, &clipped})
        l->viewProjection = WideView();
    Quad(first, &a);
    Quad(text, &font, true);         // joins first's last command
    Quad(second, &b);                // another image texture: apart
    Quad(clipped, &b, false, &clip); // same texture, but clipped: apart

    UIDrawList joined;
    joined.Append(first);
    joined.Append(empty);
    joined.Append(text);
    joined.Append(second);
    joined.Append(clipped);
    ASSERT_EQ(joined.commands.size(), 3u);
    EXPECT_EQ(joined.commands[0].texture, &a);
    EXPECT_EQ(joined.commands[0].glyphAtlas, &font);
    EXPECT_EQ(joined.commands[0].indexCount, 12u);
    EXPECT_EQ(joined.commands[1].texture, &b);
    EXPECT_EQ(joined.commands[1].indexOffset, 12u);
    EXPECT_EQ(joined.commands[1].indexCount, 6u);
    EXPECT_TRUE(joined.commands[2].hasClip);
    EXPECT_EQ(joined.commands[2].indexOffset, 18u);
    ASSERT_EQ(joined.vertices.size(), 16u);
    ASSERT_EQ(joined.indices.size(), 24u);
    // Each appended quad's indices point at its own corners.
    for (size_t q = 0; q < 4; ++q) {
        EXPECT_EQ(joined.indices[q * 6], q * 4) << q;
        EXPECT_EQ(joined.indices[q * 6 + 2], q * 4 + 2) << q;
    }
    EXPECT_EQ(joined.vertices[8].uv, Vector2(0, 0));
    EXPECT_EQ(joined.vertices[4].shading, UIShading::Distance);
}

// Images and plain quads that cover much of the view are kept apart from
// text, which draws with the dearer program, in whichever order they come,
// and also when lists are appended; small ones still join it. Quads in a
// 100 x 100 view: "i" a small image (5 x 5), "I" a large one (20 x 20),
// "p" small plain colour, "P" large plain colour, "t" text.
TEST(RenderUIDrawList, LargeImageRunsKeepApartFromText) {
    Texture sprites(1, 1), font(1, 1);
    auto add = [&](UIDrawList& list, char kind) {
        float size = kind == 'I' || kind == 'P' ? 20.0f : 5.0f;
        const Texture* t = kind == 't' ? &font : (kind == 'i' || kind == 'I') ? &sprites : nullptr;
        Color32 c(255, 255, 255, 255);
        UIVertex v[4] = {{{0, 0, 0}, {0, 0}, c},
                         {{size, 0, 0}, {1, 0}, c},
                         {{size, size, 0}, {1, 1}, c},
                         {{0, size, 0}, {0, 1}, c}};
        list.AddQuad(v, t, kind == 't');
    };
    struct Case {
        const char* quads;
        const char* commands; // per command: "t" drawn with text, "i" images only
    };
    const Case cases[] = {
        {"iit", "t"},     {"It", "it"},   {"tI", "ti"},   {"Pt", "it"},       {"tiipi", "t"},
        {"Ii", "i"},      {"tIt", "tit"}, {"tItiI", "titi"}, {"iiiiiiiiiiiiiiiiiiit", "it"},
    };
    for (const Case& c : cases) {
        UIDrawList list;
        list.viewProjection = Matrix4x4::Ortho(0, 100, 0, 100, -1, 1);
        for (const char* q = c.quads; *q; ++q)
            add(list, *q);
        std::string got;
        for (const UIDrawCommand& cmd : list.commands)
            got += cmd.hasText() ? 't' : 'i';
        EXPECT_EQ(got, c.commands) << c.quads;
        // Appending the quads one list at a time joins them the same way.
        UIDrawList appended;
        appended.viewProjection = list.viewProjection;
        for (const char* q = c.quads; *q; ++q) {
            UIDrawList one;
            one.viewProjection = list.viewProjection;
            add(one, *q);
            appended.Append(one);
        }
        got.clear();
        for (const UIDrawCommand& cmd : appended.commands)
            got += cmd.hasText() ? 't' : 'i';
        EXPECT_EQ(got, c.commands) << c.quads << ", appended";
    }
}

} // namespace

// Which quads a list keeps as covers (they hide what is under them): a
// 8 x 2 texture whose left half is opaque and right half see-through, in a
// 100 x 100 view.
TEST(RenderUIDrawList, CoversAreQuadsThatHideWhatIsUnderThem) {
    Texture half(8, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            half.SetPixel(x, y, Color32(200, 100, 50, x < 4 ? 255 : 128));
    struct Case {
        const char* what;
        const Texture* texture;
        bool distance;
        uint8_t alpha;
        float size; // view pixels a side
        float u1;   // right edge of the texture coordinates
        bool covers;
    };
    const Case cases[] = {
        {"plain colour", nullptr, false, 255, 50, 1.0f, true},
        {"see-through plain colour", nullptr, false, 254, 50, 1.0f, false},
        {"opaque texels", &half, false, 255, 50, 0.25f, true},
        {"a texel next to them is see-through (filtering reads it)", &half, false, 255, 50, 0.5f, false},
        {"outside the texture", &half, false, 255, 50, -0.1f, false},
        {"see-through texels", &half, false, 255, 50, 1.0f, false},
        {"text", nullptr, true, 255, 50, 1.0f, false},
        {"tiny", nullptr, false, 255, 2, 1.0f, false},
    };
    for (const Case& c : cases) {
        UIDrawList list;
        list.viewProjection = Matrix4x4::Ortho(0, 100, 0, 100, -1, 1);
        Color32 col(255, 255, 255, c.alpha);
        UIVertex v[4] = {{{10, 10, 0}, {0, 0}, col},
                         {{10 + c.size, 10, 0}, {c.u1, 0}, col},
                         {{10 + c.size, 10 + c.size, 0}, {c.u1, 1}, col},
                         {{10, 10 + c.size, 0}, {0, 1}, col}};
        list.AddQuad(v, c.texture, c.distance);
        ASSERT_EQ(list.covers.size(), c.covers ? 1u : 0u) << c.what;
        if (c.covers) {
            EXPECT_EQ(list.covers[0].corners[2], Vector3(10 + c.size, 10 + c.size, 0)) << c.what;
        }
    }
    // The texture's answer follows its pixels.
    half.SetPixel(0, 0, Color32(0, 0, 0, 0));
    UIDrawList list;
    list.viewProjection = Matrix4x4::Ortho(0, 100, 0, 100, -1, 1);
    UIVertex v[4] = {{{0, 0, 0}, {0, 0}, Color32(255, 255, 255, 255)},
                     {{50, 0, 0}, {0.25f, 0}, Color32(255, 255, 255, 255)},
                     {{50, 50, 0}, {0.25f, 1}, Color32(255, 255, 255, 255)},
                     {{0, 50, 0}, {0, 1}, Color32(255, 255, 255, 255)}};
    list.AddQuad(v, &half);
    EXPECT_TRUE(list.covers.empty()) << "a texel made see-through";
}

TEST(RenderUIDrawList, CoversAreClearedAndAppended) {
    UIDrawList a, b;
    a.viewProjection = b.viewProjection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
    Quad(a, nullptr);
    Quad(b, nullptr);
    a.Append(b);
    EXPECT_EQ(a.covers.size(), 2u);
    a.Clear();
    EXPECT_TRUE(a.covers.empty());
}
