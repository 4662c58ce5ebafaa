// UIDrawList::AddQuad: quads that can be drawn together share one command.
#include "engine/render/UIDrawList.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

void Quad(UIDrawList& list, const Texture* t, bool distance = false, const Rect* clip = nullptr) {
    UIVertex v[4] = {
        {{0, 0, 0}, {0, 0}, {}}, {{1, 0, 0}, {1, 0}, {}}, {{1, 1, 0}, {1, 1}, {}}, {{0, 1, 0}, {0, 1}, {}}};
    list.AddQuad(v, t, distance, clip);
}

TEST(RenderUIDrawList, MergesQuadsThatShareTextureAndState) {
    Texture a(1, 1), b(1, 1);
    Rect clip(0, 0, 10, 10), other(0, 0, 5, 5);
    UIDrawList list;
    Quad(list, &a);
    Quad(list, &a);               // merges
    Quad(list, &b);               // new texture
    Quad(list, &b, true);         // distance text
    Quad(list, &b, true, &clip);  // clipped
    Quad(list, &b, true, &clip);  // merges
    Quad(list, &b, true, &other); // another clip
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].indexOffset, 12u);
    EXPECT_TRUE(list.commands[2].alphaIsDistance);
    EXPECT_TRUE(list.commands[3].hasClip);
    EXPECT_EQ(list.commands[3].indexCount, 12u);
    EXPECT_EQ(list.commands[4].clip, other);
    EXPECT_EQ(list.vertices.size(), 28u);
    ASSERT_EQ(list.indices.size(), 42u);
    // Indices of the second quad point at its own corners.
    EXPECT_EQ(list.indices[6], 4u);
    EXPECT_EQ(list.indices[8], 6u);
}

TEST(RenderUIDrawList, OutlinesSplitCommandsOnlyWhenTheyDiffer) {
    Texture atlas(1, 1);
    UIVertex v[4] = {};
    UIDrawList list;
    list.AddOutlinedQuad(v, &atlas, 0.1f, Color32(0, 0, 0, 255));
    list.AddOutlinedQuad(v, &atlas, 0.1f, Color32(0, 0, 0, 255));
    list.AddOutlinedQuad(v, &atlas, 0.1f, Color32(255, 0, 0, 255));
    list.AddQuad(v, &atlas, true);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].outlineColor, Color32(255, 0, 0, 255));
    EXPECT_EQ(list.commands[2].outlineWidth, 0.0f);
    list.Clear();
    EXPECT_TRUE(list.commands.empty() && list.vertices.empty() && list.indices.empty());
}

TEST(RenderUIDrawList, AppendJoinsListsEndToEnd) {
    Texture a(1, 1), b(1, 1);
    Rect clip(0, 0, 10, 10);
    UIDrawList first, second, clipped, empty;
    Quad(first, &a);
    Quad(second, &a); // joins first's last command
    Quad(second, &b);
    Quad(clipped, &b, false, &clip); // same texture, but clipped: apart

    UIDrawList joined;
    joined.Append(first);
    joined.Append(empty);
    joined.Append(second);
    joined.Append(clipped);
    ASSERT_EQ(joined.commands.size(), 3u);
    EXPECT_EQ(joined.commands[0].texture, &a);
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

    // Distance text with outlines of another colour stays apart.
    UIVertex v[4] = {};
    UIDrawList red, black;
    red.AddOutlinedQuad(v, &a, 0.1f, Color32(255, 0, 0, 255));
    black.AddOutlinedQuad(v, &a, 0.1f, Color32(0, 0, 0, 255));
    UIDrawList text;
    text.Append(red);
    text.Append(red);
    text.Append(black);
    ASSERT_EQ(text.commands.size(), 2u);
    EXPECT_EQ(text.commands[0].indexCount, 12u);
}

} // namespace
