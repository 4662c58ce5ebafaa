/*
 * Checks how the data views bind their data and when their hooks run. LoadData stores the pointers
 * it is given and, for the views with children, then calls LoadChildDate to build or rebind the
 * child views. InitData is a separate step that the caller starts, and the views here pass it down
 * to their children. The views hold plain pointers to data on the test's stack, so that data must
 * outlive their use.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"
#include "game/ui/DataChildListMonBehaviour.h"
#include "game/ui/DataChildMonBehaviour.h"
#include "game/ui/DataMonBehaviour.h"

#include <string>
#include <vector>

namespace {
struct Seat {
    int level = 0;
};
struct Board {
    std::string name;
};

class SeatView : public DataMonBehaviour<Seat> {
public:
    int inits = 0;
    void InitData() override { ++inits; }
};

class BoardView : public DataChildListMonBehaviour<Board, Seat, SeatView> {
public:
    int builds = 0;
    // This hook only appends, so the list has to be empty when it is called. The second binding
    // below depends on that: three seats would be listed if the first two stayed.
    void LoadChildDate() override {
        ++builds;
        for (Seat* seat : ChildDataList) {
            auto* view = Node::Create("Seat", transform)->AddComponent<SeatView>();
            view->LoadData(seat);
            childComponentList.emplace_back(view);
        }
    }
    void InitData() override {
        for (auto& child : childComponentList)
            child->InitData();
    }
};

class FrameView : public DataChildMonBehaviour<Board, Seat, SeatView> {
public:
    std::vector<std::string> calls;
    void LoadChildDate() override {
        calls.push_back("LoadChildDate " + Data->name);
        // The child is made once and rebound afterwards, so a later binding changes its Data but
        // not the component.
        if (!childComponent) childComponent = Node::Create("Seat", transform)->AddComponent<SeatView>();
        childComponent->LoadData(ChildData);
    }
    // Needs an earlier LoadData, since childComponent is made in LoadChildDate.
    void InitData() override { childComponent->InitData(); }
};

class DataViewTest : public EngineTest {};
} // namespace

TEST_F(DataViewTest, APlainViewOnlyStoresItsData) {
    auto* view = Node::Create("V")->AddComponent<SeatView>();
    Seat seat{3};
    view->LoadData(&seat);
    EXPECT_EQ(view->Data, &seat);
    EXPECT_EQ(view->inits, 0) << "binding triggers no hook";
}

TEST_F(DataViewTest, AChildViewIsRebuiltOnEveryBinding) {
    auto* view = Node::Create("V")->AddComponent<FrameView>();
    Board a{"a"}, b{"b"};
    Seat first{1}, second{2};
    view->LoadData(&a, &first);
    EXPECT_EQ(view->childComponent->Data, &first);
    view->LoadData(&b, &second);
    // The names come from Data inside the hook, so this also proves that Data is replaced before
    // the hook runs.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LoadChildDate a", "LoadChildDate b"}));
    EXPECT_EQ(view->ChildData, &second);
    EXPECT_EQ(view->childComponent->Data, &second);
    view->InitData();
    EXPECT_EQ(view->childComponent->inits, 1);
}

TEST_F(DataViewTest, ASecondBindingListsOnlyItsOwnChildren) {
    auto* view = Node::Create("V")->AddComponent<BoardView>();
    Board board{"board"};
    Seat s1{1}, s2{2}, s3{3};
    view->LoadData(&board, {&s1, &s2});
    ASSERT_EQ(view->childComponentList.size(), 2u);
    view->LoadData(&board, {&s3});
    EXPECT_EQ(view->builds, 2);
    ASSERT_EQ(view->childComponentList.size(), 1u);
    EXPECT_EQ(view->childComponentList[0]->Data, &s3);
    view->InitData();
    EXPECT_EQ(view->childComponentList[0]->inits, 1);
}
