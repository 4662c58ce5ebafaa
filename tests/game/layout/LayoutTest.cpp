// The layout engine: slot arithmetic on numbers (lists, grids, alignment,
// margins, spacing spread over the content, reversed order, empty counts)
// and a layout component filling, refilling and emptying a list of rows.
#include "support/EngineFixture.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/layout/LayoutComponent.h"
#include "game/layout/LayoutPosInfo.h"

#include <cmath>
#include <string>
#include <vector>

using namespace ListView;

namespace {
// Rows of 100 x 100 with a top-left pivot in a 400 x 400 content, unless changed.
LayoutPosInfo Info(ViewDir orientation, float gapX = 10, float gapY = 10) {
    LayoutPosInfo info;
    info.dir.orientation = orientation;
    info.dir.gap_x = gapX;
    info.dir.gap_y = gapY;
    // LeftToRight means the starting edge on either axis: the left for x, the top for y.
    info.dir.horizontalAlignmentType = AlignmentType::LeftToRight;
    info.dir.verticalAlignmentType = AlignmentType::LeftToRight;
    info.content = {400, 400, Vector2(0.5f, 0.5f)};
    info.childLayoutNode = {100, 100, Vector2(0.0f, 1.0f)};
    return info;
}
// Takes the layout by value, so filling it leaves the caller's settings untouched and a test can
// change one field and lay out again.
std::vector<Vector2> Slots(LayoutPosInfo info, int n) {
    info.SetDate(n);
    std::vector<Vector2> out;
    for (const Item& item : info.ItemList)
        out.push_back(item.position);
    return out;
}
} // namespace

TEST(LayoutPosInfo, ListsStepFromTheirStartEdge) {
    LayoutPosInfo h = Info(ViewDir::Horizontal);
    // Each step is the row's 100 plus the gap of 10, so the slots are at 20, 130 and 240.
    h.paddingInfo.left = 20;
    auto xs = Slots(h, 3);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[0].x, 20);
    EXPECT_FLOAT_EQ(xs[1].x, 130);
    EXPECT_FLOAT_EQ(xs[2].x, 240);
    EXPECT_FLOAT_EQ(xs[2].y, 0) << "a horizontal list does not step down";

    // Counted from the right edge, the slots are at 295 and 185. The left padding of 20 is still
    // set but plays no part.
    h.dir.horizontalAlignmentType = AlignmentType::RightToLeft;
    h.paddingInfo.right = 5;
    xs = Slots(h, 2);
    EXPECT_FLOAT_EQ(xs[0].x, 400 - 100 - 5);
    EXPECT_FLOAT_EQ(xs[1].x, 400 - 100 - 5 - 110);

    LayoutPosInfo v = Info(ViewDir::Vertical);
    // y grows upwards, so slots below the top edge are negative: -5, -115, -225.
    v.paddingInfo.top = 5;
    auto ys = Slots(v, 3);
    EXPECT_FLOAT_EQ(ys[0].y, -5);
    EXPECT_FLOAT_EQ(ys[2].y, -5 - 220);
    // A slot is given by its top edge. The first is at -292 and reaches down to -392, which is 8
    // above the content's bottom at -400; the second lies above it at -182.
    v.dir.verticalAlignmentType = AlignmentType::RightToLeft;
    v.paddingInfo.bottom = 8;
    ys = Slots(v, 2);
    EXPECT_FLOAT_EQ(ys[0].y, 100 - 400 + 8) << "from the bottom, the first slot sits on the bottom margin";
    EXPECT_FLOAT_EQ(ys[1].y, 100 - 400 + 8 + 110);

    LayoutPosInfo mid = Info(ViewDir::Vertical);
    mid.dir.verticalAlignmentType = AlignmentType::Mid;
    ys = Slots(mid, 2); // the block is 210 high: 95 above it
    EXPECT_FLOAT_EQ(ys[0].y, -95);
    EXPECT_FLOAT_EQ(ys[1].y, -205);
}

TEST(LayoutPosInfo, GridsFillRowsOrColumnsFirst) {
    LayoutPosInfo g = Info(static_cast<ViewDir>(3));
    g.dir.priorityDir = ViewDir::Horizontal;
    // With three columns, record i goes to column i % 3 and row i / 3: record 4 to column 1, row
    // 1, and record 6 to column 0, row 2.
    g.dir.lieCount = 3;
    auto slots = Slots(g, 7);
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_FLOAT_EQ(slots[4].x, 110) << "record 4 in column 1";
    EXPECT_FLOAT_EQ(slots[4].y, -110) << "and row 1";
    EXPECT_FLOAT_EQ(slots[6].y, -220) << "7 records in 3 columns take 3 rows";
    // Three columns and three rows of 100 with two gaps of 10 measure 320 each way.
    EXPECT_EQ(g.GetParentRect(7), Vector2(100 + 110 * 2, 100 + 110 * 2));

    g.dir.priorityDir = ViewDir::Vertical;
    g.dir.lieCount = 0;
    // With two rows filled column by column, record i goes to column i / 2 and row i % 2, so
    // record 4 opens column 2 at x = 220.
    g.dir.lineCount = 2;
    slots = Slots(g, 5);
    EXPECT_EQ(slots[1], Vector2(0, -110)) << "columns first: record 1 under record 0";
    EXPECT_EQ(slots[2], Vector2(110, 0));
    EXPECT_EQ(slots[4], Vector2(220, 0));
}

// Rows and columns are passed in and overwritten. The count along the priority direction is kept
// and the other is worked out from the records, rounded up.
TEST(LayoutPosInfo, CountsAdjustOnlyFromThreeRecords) {
    DirInfo d;
    d.priorityDir = ViewDir::Horizontal;
    int rows = 4, columns = 5;
    d.GetLineLieCount(2, rows, columns);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 5) << "two records keep the configured counts";
    // 7 records in 5 columns need 2 rows, which replaces the configured 4.
    d.GetLineLieCount(7, rows, columns);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 2);
    d.priorityDir = ViewDir::Vertical;
    rows = 3, columns = 0;
    // Now the 3 rows are kept, and 7 records in them need 3 columns, which replaces the 0.
    d.GetLineLieCount(7, rows, columns);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 3);
}

TEST(LayoutPosInfo, ZeroRowsOrColumnsPutEverySlotInOneLine) {
    for (ViewDir priority : {ViewDir::Horizontal, ViewDir::Vertical}) {
        LayoutPosInfo g = Info(static_cast<ViewDir>(3));
        g.dir.priorityDir = priority; // and both counts left at 0
        g.parentControlType = ParentControlType::AutoSpacingByParentSize;
        auto slots = Slots(g, 4);
        ASSERT_EQ(slots.size(), 4u);
        for (const Vector2& s : slots) {
            // Dividing by a zero count would show up here as an infinite or NaN coordinate.
            EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << static_cast<int>(priority);
        }
        if (priority == ViewDir::Vertical) {
            EXPECT_NE(slots[3].y, slots[0].y) << "one column, going down";
        }
        EXPECT_EQ(g.GetParentRect(4).x > 0, true);
    }
    LayoutPosInfo empty = Info(ViewDir::Vertical);
    EXPECT_TRUE(Slots(empty, 0).empty());
}

TEST(LayoutPosInfo, AutoSpacingSpreadsTheRowsOverTheContent) {
    // The configured gap is 0, so the spacing found can only come from the content: (400 - 3 *
    // 100) / 2 = 50, and the last row ends exactly at 400.
    LayoutPosInfo h = Info(ViewDir::Horizontal, 0, 0);
    h.parentControlType = ParentControlType::AutoSpacingByParentSize;
    auto xs = Slots(h, 3);
    EXPECT_FLOAT_EQ(xs[1].x - xs[0].x, 150) << "gaps of 50 between rows of 100 in 400";
    EXPECT_FLOAT_EQ(xs[2].x, 300);
}

// The slot's corner is its top left. A centred pivot in a 100 x 40 row lies 50 to the right and 20
// down: 20 + 50 = 70 and -10 - 20 = -30.
TEST(LayoutPosInfo, ARowsPivotIsPlacedFromItsSlotsCorner) {
    Item item;
    item.childViewInfo = {100, 40, Vector2(0.5f, 0.5f)};
    item.position = Vector2(20, -10);
    EXPECT_EQ(item.GetPosition(), Vector2(70, -30));
}

// A row view that remembers what it was given (registered so the pool copies it).
class LayoutTestRow : public BaseMonBehaviour, public ILayoutGroupInterface<std::string> {
public:
    std::string shown;
    // -1 is no valid index, so it marks a row that was never filled.
    int index = -1;
    void RefreshInfo(std::string data, int i) override {
        shown = std::move(data);
        index = i;
    }
};
REGISTER_COMPONENT(LayoutTestRow);

class LayoutComponentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::Create("Canvas");
        auto* rootRect = root->AddComponent<RectTransform>();
        rootRect->sizeDelta = Vector2(750, 1334);
        Node* contentNode = Node::Create("content", root->transform);
        content = contentNode->AddComponent<RectTransform>();
        // The starting height of 50 matches none of the heights the tests expect, so a content
        // that is not resized fails them.
        content->sizeDelta = Vector2(600, 50);
        content->pivot = Vector2(0.5f, 1.0f);
        Node* row = Node::Create("row", contentNode->transform);
        auto* rowRect = row->AddComponent<RectTransform>();
        rowRect->sizeDelta = Vector2(600, 100);
        row->AddComponent<LayoutTestRow>();
        layout = contentNode->AddComponent<LayoutComponent>();
        layout->content = content;
        // The row built above is the template the list's rows are made from; it sits under the
        // content itself.
        layout->childNode = rowRect;
        layout->orientation = ViewDir::Vertical;
        layout->verticalAlignmentType = AlignmentType::LeftToRight;
        layout->gap_y = 10;
        layout->paddingInfo.top = layout->paddingInfo.bottom = 5;
        // This mode fits the content's height to the records, where AutoSpacingByParentSize fits
        // the gaps to the content.
        layout->parentControlType = ParentControlType::ControlParentSize;
        Step();
    }
    Node* root = nullptr;
    RectTransform* content = nullptr;
    LayoutComponent* layout = nullptr;
};

TEST_F(LayoutComponentTest, RowsGetTheirRecordsAndTheContentFitsThem) {
    layout->SetData(std::vector<std::string>{"a", "b", "c"});
    ASSERT_EQ(layout->Rows().size(), 3u);
    EXPECT_FLOAT_EQ(content->size().y, 5 + 5 + 100 + 110 * 2) << "330";
    for (int i = 0; i < 3; ++i) {
        auto* view = layout->Rows()[i]->node->GetComponent<LayoutTestRow>();
        EXPECT_EQ(view->shown, std::string(1, static_cast<char>('a' + i)));
        EXPECT_EQ(view->index, i);
        // The position is that of the row's centre: 5 of padding and half the row's 100 put the
        // first at -55, the next at -165 and -275.
        EXPECT_FLOAT_EQ(layout->Rows()[i]->anchoredPosition.y, -5 - 50 - 110.0f * i) << i;
    }
}

TEST_F(LayoutComponentTest, RefillingReusesRowsAndReversingSwapsTheSlots) {
    layout->SetData(std::vector<std::string>{"a", "b", "c"});
    // A copy, because the next SetData changes the component's own list. It keeps the old rows
    // within reach to see which are still in use.
    std::vector<RectTransform*> first = layout->Rows();
    layout->reverseArrangement = true;
    layout->SetData(std::vector<std::string>{"x", "y"});
    ASSERT_EQ(layout->Rows().size(), 2u);
    int active = 0;
    // Two active rows among the first three show that the refill took rows it already had instead
    // of making new ones.
    for (RectTransform* r : first)
        active += r->node->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 2) << "the third row went back to the pool";
    // With two records reversed, "x" takes the lower slot and "y" the upper one, and higher on
    // screen means a greater y.
    EXPECT_GT(layout->Rows()[1]->anchoredPosition.y, layout->Rows()[0]->anchoredPosition.y)
        << "the first record takes the last slot";
    layout->SetData(std::vector<std::string>{});
    EXPECT_TRUE(layout->Rows().empty());
    EXPECT_FLOAT_EQ(content->size().y, 5 + 5 + 100) << "an empty list keeps one row's height";
}

TEST_F(LayoutComponentTest, AMissingContentOrTemplateIsReportedAndDoesNothing) {
    LogCapture log;
    Node* bare = Node::Create("bare", root->transform);
    // Neither the content nor the template is set. The content is checked first, so it has to be
    // supplied before the missing template is reported.
    auto* empty = bare->AddComponent<LayoutComponent>();
    Step();
    empty->SetData(std::vector<std::string>{"a"});
    EXPECT_TRUE(log.Contains("content is null"));
    EXPECT_TRUE(empty->Rows().empty());
    empty->content = content;
    EXPECT_FALSE(empty->GetLayoutInfo().has_value());
    EXPECT_TRUE(log.Contains("childNode is null"));
}
