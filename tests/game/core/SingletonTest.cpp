/*
 * Checks how plain and component singletons are created, shared and dropped, and which text the
 * logging base classes write. Plain singletons are bare objects, while component singletons live
 * on nodes under one common manager node. The remaining tests cover the press counter and the
 * default click handler that components inherit from BaseMonBehaviour.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/core/LogClass.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonMonoBehavior.h"
#include "game/economy/AdManager.h"

namespace Demo {
// Lives in a namespace to show the two name forms: the node is called AlphaManager, while the log
// prefix reads Demo.AlphaManager.
class AlphaManager : public SingletonMonoBehavior<AlphaManager> {
public:
    int inits = 0;
    void Init() override { ++inits; }
};
} // namespace Demo
class BetaManager : public SingletonMonoBehavior<BetaManager> {};

class PlainManager : public Singleton<PlainManager> {
public:
    int value = 0;
};

class Named : public LogClass {
public:
    explicit Named(std::string n) { logName = std::move(n); }
};
class Unnamed : public LogClass {};

class Chatty : public BaseMonBehaviour {};

namespace {
class SingletonTest : public EngineTest {};
} // namespace

TEST_F(SingletonTest, PlainInstanceIsCreatedOnceAndResetWithTheEngine) {
    PlainManager::Instance()->value = 7;
    EXPECT_EQ(PlainManager::Instance()->value, 7);
    Engine::Reset();
    // Current only looks and Instance creates, so this check must come before the next Instance
    // call. The value 0 there shows a new object, not the one holding 7.
    EXPECT_EQ(PlainManager::Current(), nullptr);
    EXPECT_EQ(PlainManager::Instance()->value, 0);
}

TEST_F(SingletonTest, ComponentManagersShareOneManagerNode) {
    auto* a = Demo::AlphaManager::Instance();
    auto* b = BetaManager::Instance();
    EXPECT_EQ(a, Demo::AlphaManager::Instance());
    EXPECT_EQ(a->inits, 1);
    Node* managers = Node::FindInScene("----------Manager---------");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(managers->children().size(), 2u);
    EXPECT_EQ(a->node->name, "AlphaManager");
    EXPECT_EQ(b->node->parentNode(), managers);
    EXPECT_EQ(managers->scene(), Scene::Persistent());
}

TEST_F(SingletonTest, SecondCopyDestroysItselfWithWarning) {
    LogCapture capture;
    Node* first = Node::Create("First");
    auto* a = first->AddComponent<Demo::AlphaManager>();
    Node* second = Node::Create("Second");
    second->AddComponent<Demo::AlphaManager>();
    // The Ref turns false once its node is destroyed, which the raw pointer could not show. The
    // step after it gives the destruction time to take effect.
    Ref<Node> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    // The copy that came first keeps its place, even though it was added by hand and not made
    // through Instance.
    EXPECT_EQ(Demo::AlphaManager::Instance(), a);
    EXPECT_TRUE(capture.Contains("[Demo.AlphaManager],[Second]:has instance destory AlphaManager"));
}

TEST_F(SingletonTest, TwentyFirstPressAsksForAnInterstitial) {
    // Twenty presses only count up to 20; the request comes with the press after that.
    for (int i = 0; i < 20; ++i) BaseMonBehaviour::AddPressButtonCount();
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 20);
    BaseMonBehaviour::AddPressButtonCount();
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0) << "the interstitial request restarts the count";
}

TEST_F(SingletonTest, LogFormats) {
    LogCapture capture;
    Node* n = Node::Create("Panel");
    auto* c = n->AddComponent<Chatty>();
    // Writes no entry, which is why five calls leave four entries.
    c->Log("dropped");
    // Further arguments are joined without a separator, so "msg", 1 and 2 become msg12.
    c->WarnLog("msg", 1, 2);
    // A set logName replaces the class name in the prefix; Unnamed leaves it unset and gets its
    // class name.
    Named("SomeKey").ErrLog("bad");
    Unnamed().WarnLog("plain");
    // A plain singleton has no node, so its prefix has one bracketed part where a component's has
    // two.
    PlainManager::Instance()->ErrLog("oops");
    ASSERT_EQ(capture.entries().size(), 4u);
    EXPECT_EQ(capture.entries()[0].text, "[Chatty],[Panel]:msg12");
    EXPECT_EQ(capture.entries()[0].type, LogType::Warning);
    EXPECT_EQ(capture.entries()[1].text, "[SomeKey]:bad");
    EXPECT_EQ(capture.entries()[1].type, LogType::Error);
    EXPECT_EQ(capture.entries()[2].text, "[Unnamed]:plain");
    EXPECT_EQ(capture.entries()[3].text, "[PlainManager]:oops");
}

TEST_F(SingletonTest, UnhandledClickWarnsWithTheButtonName) {
    LogCapture capture;
    auto* c = Node::Create("Win")->AddComponent<Chatty>();
    // Chatty does not override OnClick, so the inherited version runs and reports the button.
    c->OnClick("btn_ok");
    EXPECT_TRUE(capture.Contains("[Chatty],[Win]:有按钮被响应但是方法没有被重写:btn_ok"));
}
