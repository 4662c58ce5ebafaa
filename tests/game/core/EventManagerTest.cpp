#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/core/EventManager.h"

#include <string>
#include <vector>

namespace {
std::vector<std::string> heard;

class Listener : public BaseMonBehaviour {
public:
    std::string id;
    void Awake() override {
        BaseMonBehaviour::Awake();
        RegEvent<>(EventEnum::ReStartGame, std::function<void()>([this] { heard.push_back(id); }));
    }
};

class EventManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
    }
    Listener* Make(const std::string& id) {
        Node* n = Node::Create(id);
        n->SetActive(false);
        auto* l = n->AddComponent<Listener>();
        l->id = id;
        n->SetActive(true);
        return l;
    }
    EventManager* bus() { return EventManager::Instance(); }
};
} // namespace

TEST_F(EventManagerTest, EmitWithoutHandlersIsSilent) {
    LogCapture capture;
    bus()->EmitEvent(EventEnum::GoldChange, std::string("k"), 1.0, 2.0);
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(EventManagerTest, ComponentHandlersFollowEnableStateInEnableOrder) {
    Listener* a = Make("a");
    Make("b");
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    heard.clear();
    a->SetEnabled(false);
    a->SetEnabled(false);
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    heard.clear();
    a->SetEnabled(true);
    a->RegisterEvent(); // already registered: no second copy
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
}

TEST_F(EventManagerTest, SameHandlerTwiceRunsTwiceAndOneRemovalTakesBoth) {
    int calls = 0;
    std::function<void(int)> f = [&](int) { ++calls; };
    int key = 0;
    bus()->RegisterEvent<int>(EventEnum::HeroArrowIDChange, &key, f);
    bus()->RegisterEvent<int>(EventEnum::HeroArrowIDChange, &key, f);
    bus()->EmitEvent(EventEnum::HeroArrowIDChange, 3);
    EXPECT_EQ(calls, 2);
    bus()->UnRegisterEvent(EventEnum::HeroArrowIDChange, &key);
    bus()->EmitEvent(EventEnum::HeroArrowIDChange, 3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(bus()->HasEntry(EventEnum::HeroArrowIDChange)); // entries stay
}

TEST_F(EventManagerTest, ShapeMismatchesAreReportedAndChangeNothing) {
    int calls = 0;
    int key = 0;
    bus()->RegisterEvent<>(EventEnum::GameStateChange, &key, [&] { ++calls; });
    LogCapture capture;
    bus()->EmitEvent(EventEnum::GameStateChange, 1);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].text.rfind("[EventManager]:发送事件的参数有错误 注册事件应该是无参数版本 :", 0), 0u);

    bus()->RegisterEvent<double>(EventEnum::GetGold, &key, [&](double) { ++calls; });
    capture.Clear();
    bus()->EmitEvent(EventEnum::GetGold);
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].text, "[EventManager]:eventType:GetGold");
    EXPECT_EQ(capture.entries()[1].text.rfind("[EventManager]:发送事件的参数有错误 注册事件应该是有参数版本 :", 0), 0u);

    capture.Clear();
    bus()->RegisterEvent<int>(EventEnum::GetGold, &key, [&](int) { ++calls; });
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].text.rfind("[EventManager]:e:", 0), 0u);
    EXPECT_EQ(bus()->HandlerCount(EventEnum::GetGold), 1u);
    bus()->EmitEvent(EventEnum::GetGold, 2.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, ChangesDuringEmitTakeEffectNextEmit) {
    int a = 0, b = 0;
    int keyA = 0, keyB = 0;
    bus()->RegisterEvent<>(EventEnum::ReStartGame, &keyA, [&] {
        ++a;
        bus()->UnRegisterEvent(EventEnum::ReStartGame, &keyB);
        bus()->RegisterEvent<>(EventEnum::ReStartGame, &keyA, [&] { ++a; });
    });
    bus()->RegisterEvent<>(EventEnum::ReStartGame, &keyB, [&] { ++b; });
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1); // removed during the emit, still called in it
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(b, 1);
}
