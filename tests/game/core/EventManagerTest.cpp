/*
 * Exercises the event bus through handlers registered under an event and a key, and through a
 * component whose handler follows its enabled state. A test registers handlers, emits, and then
 * reads a counter, a list or the captured log. Component listeners append their ids to one shared
 * list, so its order shows the call order. Results are read straight after an emit with no frame
 * step between, because handlers run inside the EmitEvent call.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/core/EventManager.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Outlives a single test because it sits at namespace level, so SetUp has to empty it before
// listeners write to it again.
std::vector<std::string> heard;

class Listener : public BaseMonBehaviour {
public:
    std::string id;
    void Awake() override {
        BaseMonBehaviour::Awake();
        // The lambda captures this and reads id when the event fires, so an id assigned after
        // registration is still the one recorded.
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
        // The node stays inactive until id is set and is activated last, so the listener does not
        // go live half set up.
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
    // With no handler registered there is no parameter list to compare the three arguments with,
    // so nothing is logged.
    bus()->EmitEvent(EventEnum::GoldChange, std::string("k"), 1.0, 2.0);
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(EventManagerTest, ComponentHandlersFollowEnableStateInEnableOrder) {
    Listener* a = Make("a");
    Make("b");
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    heard.clear();
    // Disabling twice in a row must do no more than disabling once; only b answers the next emit.
    a->SetEnabled(false);
    a->SetEnabled(false);
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    heard.clear();
    // Enabling again puts a behind b, which stayed registered, so the order turns from a, b into
    // b, a.
    a->SetEnabled(true);
    a->RegisterEvent(); // already registered: no second copy
    bus()->EmitEvent(EventEnum::ReStartGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
}

TEST_F(EventManagerTest, SameHandlerTwiceRunsTwiceAndOneRemovalTakesBoth) {
    int calls = 0;
    std::function<void(int)> f = [&](int) { ++calls; };
    int key = 0;
    // The address of key identifies the owner. Event, key and handler are the same in both calls,
    // yet both registrations are kept, so one emit raises calls from 0 to 2.
    bus()->RegisterEvent<int>(EventEnum::HeroArrowIDChange, &key, f);
    bus()->RegisterEvent<int>(EventEnum::HeroArrowIDChange, &key, f);
    bus()->EmitEvent(EventEnum::HeroArrowIDChange, 3);
    EXPECT_EQ(calls, 2);
    // Removal goes by event and key rather than by single handler, so one call drops both copies
    // and the next emit leaves calls at 2.
    bus()->UnRegisterEvent(EventEnum::HeroArrowIDChange, &key);
    bus()->EmitEvent(EventEnum::HeroArrowIDChange, 3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(bus()->HasEntry(EventEnum::HeroArrowIDChange)); // entries stay
}

TEST_F(EventManagerTest, ShapeMismatchesAreReportedAndChangeNothing) {
    int calls = 0;
    int key = 0;
    // This first registration fixes the event's shape as having no parameters. The capture starts
    // after it, so the log holds only what the mismatched emit writes.
    bus()->RegisterEvent<>(EventEnum::GameStateChange, &key, [&] { ++calls; });
    LogCapture capture;
    bus()->EmitEvent(EventEnum::GameStateChange, 1);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(capture.entries().size(), 1u);
    // rfind with position 0 returns 0 only if the text begins with the given string, so this pins
    // the prefix and leaves the rest of the message open.
    EXPECT_EQ(capture.entries()[0].text.rfind("[EventManager]:发送事件的参数有错误 注册事件应该是无参数版本 :", 0), 0u);

    bus()->RegisterEvent<double>(EventEnum::GetGold, &key, [&](double) { ++calls; });
    capture.Clear();
    // The opposite mismatch, no argument for a handler that takes one, writes two entries: first
    // the event's name, then the error.
    bus()->EmitEvent(EventEnum::GetGold);
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].text, "[EventManager]:eventType:GetGold");
    EXPECT_EQ(capture.entries()[1].text.rfind("[EventManager]:发送事件的参数有错误 注册事件应该是有参数版本 :", 0), 0u);

    capture.Clear();
    // The event already has a double handler, so an int handler is refused with one log entry and
    // the count stays at 1.
    bus()->RegisterEvent<int>(EventEnum::GetGold, &key, [&](int) { ++calls; });
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].text.rfind("[EventManager]:e:", 0), 0u);
    EXPECT_EQ(bus()->HandlerCount(EventEnum::GetGold), 1u);
    // The double handler still works after both refusals. This is the first emit in the test to
    // reach a handler, so calls becomes 1.
    bus()->EmitEvent(EventEnum::GetGold, 2.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, ChangesDuringEmitTakeEffectNextEmit) {
    int a = 0, b = 0;
    int keyA = 0, keyB = 0;
    // This handler edits the event's own list while it is being walked: it removes keyB and adds
    // another handler under keyA. Neither change shows in the running emit, so a and b both end at
    // 1.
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

// A sender gets the conversions it would get calling the handler directly in
// a language with safe implicit conversions: any string-like argument to
// string handlers, a narrower integer to wider integer handlers, a float or a
// 32-bit integer to double handlers. Narrowing or unrelated types stay refused.
TEST_F(EventManagerTest, SafeWideningConversionsReachTheHandlers) {
    int key = 0;
    std::vector<std::string> texts;
    std::vector<int64_t> wides;
    std::vector<double> doubles;
    // The handler stores now - before, so a single number per emit checks that both integers
    // arrived and in the right order.
    bus()->RegisterEvent<std::string, int64_t, int64_t>(
        EventEnum::GoldChange, &key, [&](std::string k, int64_t now, int64_t before) {
            texts.push_back(k);
            wides.push_back(now - before);
        });
    bus()->RegisterEvent<double>(EventEnum::GetGold, &key, [&](double d) { doubles.push_back(d); });

    const char* pointer = "gold";
    std::string_view view = "view";
    const std::string owned = "owned";
    const int narrow = 7;
    const short smaller = 3;
    // The differences are 7 - 0 = 7, 10 - 3 = 7, 5 - 1 = 4 and 2^40 - 0. The last one does not fit
    // in 32 bits, so it would show a value cut short on the way.
    bus()->EmitEvent(EventEnum::GoldChange, pointer, narrow, 0);
    bus()->EmitEvent(EventEnum::GoldChange, view, int64_t{10}, smaller);
    bus()->EmitEvent(EventEnum::GoldChange, owned, 5u, 1);
    bus()->EmitEvent(EventEnum::GoldChange, "literal", 1LL << 40, 0LL);
    EXPECT_EQ(texts, (std::vector<std::string>{"gold", "view", "owned", "literal"}));
    EXPECT_EQ(wides, (std::vector<int64_t>{7, 7, 4, int64_t{1} << 40}));

    // 2.5 has an exact form in both float and double, so the widened value can be compared for
    // equality.
    bus()->EmitEvent(EventEnum::GetGold, 2.5f);
    bus()->EmitEvent(EventEnum::GetGold, 100);
    EXPECT_EQ(doubles, (std::vector<double>{2.5, 100.0}));

    LogCapture capture;
    int shortKey = 0;
    int shorts = 0;
    // The capture is already running, so a log entry from this valid registration would break the
    // count of four below, which allows one entry for each refused emit.
    bus()->RegisterEvent<int>(EventEnum::DiamondChange, &shortKey, [&](int) { ++shorts; });
    bus()->EmitEvent(EventEnum::DiamondChange, int64_t{1}); // would narrow
    bus()->EmitEvent(EventEnum::DiamondChange, 1.0);        // would drop the fraction
    bus()->EmitEvent(EventEnum::GetGold, int64_t{1});      // 64-bit integers do not fit a double exactly
    bus()->EmitEvent(EventEnum::GoldChange, 1, 1, 1);       // a number is no string
    EXPECT_EQ(shorts, 0);
    EXPECT_EQ(doubles.size(), 2u);
    EXPECT_EQ(texts.size(), 4u);
    EXPECT_EQ(capture.entries().size(), 4u);
}
