/*
 * Checks the order in which the engine calls a component, from its waking to its destruction. Test
 * components write a line per callback to one shared list; the tests change nodes, step frames and
 * compare the list. Awake, OnEnable and OnDisable arrive inside the call that changes the state,
 * while Start, Update and LateUpdate come during a step, and destroying and scene loading also
 * wait for it. Tests therefore often clear the list between their set-up and the part they check.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace {
// Shared by the components of every test here and emptied in SetUp, so a comparison sees only its
// own test's calls.
std::vector<std::string> calls;

class Probe : public Component {
public:
    std::string id = "p";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    // On an active node, Awake and OnEnable fire inside the last SetActive, with the id already in
    // place. Switching the node off and on also disables and enables the components it already
    // has, so their calls land in the list too.
    Probe* AddProbe(Node* n, const std::string& id) {
        // The id must be known before Awake, so build it on an inactive node.
        bool active = n->activeSelf();
        n->SetActive(false);
        auto* p = n->AddComponent<Probe>();
        p->id = id;
        n->SetActive(active);
        return p;
    }
};
} // namespace

TEST_F(LifecycleTest, AwakeAndEnableOnAddStartBeforeFirstUpdate) {
    Node* n = Node::Create("A");
    auto* p = n->AddComponent<Probe>();
    // Nothing has been stepped yet: both calls came from within AddComponent.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    EXPECT_TRUE(p->awake());
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeDeferredUntilNodeFirstActive) {
    Node* parent = Node::Create("Parent");
    parent->SetActive(false);
    Node* child = Node::Create("Child", parent->transform);
    // The child is active itself, but its parent is not, and that is enough to hold Awake back.
    child->AddComponent<Probe>();
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, UpdatesRunInTheOrderComponentsBecameEnabled) {
    Node* n = Node::Create("A");
    Probe* a = AddProbe(n, "a");
    AddProbe(n, "b");
    a->SetEnabled(false);
    a->SetEnabled(true); // re-enabled: now after b
    Step();
    // The first step also brought the Start calls; with those dropped, the list shows a plain
    // frame.
    calls.clear();
    Step();
    // The Updates of both components finish before the first LateUpdate, and both passes use the
    // same order.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndDestroyIsDeferredToEndOfFrame) {
    Node* n = Node::Create("A");
    Node* child = Node::Create("C", n->transform);
    AddProbe(child, "c");
    Step();
    calls.clear();
    n->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Switching off the parent leaves the child's own flag alone, which is how it comes back when
    // the parent does.
    EXPECT_TRUE(child->activeSelf());
    n->SetActive(true);
    calls.clear();
    // A Ref turns false once its object is destroyed, whereas the raw pointer could not be asked
    // after the step.
    Ref<Node> ref(n);
    Object::Destroy(n);
    EXPECT_TRUE(ref); // still there until the frame ends
    Step();
    EXPECT_FALSE(ref);
    // The doomed node still gets its whole last frame. OnDisable comes just before OnDestroy, at
    // the end of it and not at the call to Destroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, OnDestroyOnlyForAwokenComponents) {
    Node* n = Node::Create("A");
    // Switched off before the probe is added, so the probe never wakes, and without an Awake there
    // is no OnDisable or OnDestroy either.
    n->SetActive(false);
    n->AddComponent<Probe>();
    Object::Destroy(n);
    Step();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DestroyComponentAloneKeepsNode) {
    Node* n = Node::Create("A");
    Probe* p = AddProbe(n, "p");
    Ref<Probe> ref(p);
    Object::Destroy(p);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(n->GetComponent<Probe>(), nullptr);
    EXPECT_NE(Node::FindInScene("A"), nullptr);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneLoad) {
    Node* keep = Node::Create("Keep");
    Node* lose = Node::Create("Lose");
    Scene::DontDestroyOnLoad(keep);
    Ref<Node> k(keep), l(lose);
    std::string loaded;
    // Stands in for real scene loading: it notes the name, makes one node and reports success.
    Scene::SetLoader([&](std::string_view name) {
        loaded = std::string(name);
        Node::Create("Fresh");
        return true;
    });
    Scene::LoadScene("Battle");
    // LoadScene only asks for the change; the old scene stays whole until the step.
    EXPECT_TRUE(l);
    Step();
    EXPECT_TRUE(k);
    EXPECT_FALSE(l);
    EXPECT_EQ(loaded, "Battle");
    // The node made by the loader must not be swept away with the old scene.
    EXPECT_NE(Node::FindInScene("Fresh"), nullptr);
}

TEST_F(LifecycleTest, FindObjectOfTypeHonoursInactive) {
    Node* n = Node::Create("A");
    AddProbe(n, "p");
    n->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveComponents) {
    Node* n = Node::Create("A");
    AddProbe(n, "p");
    calls.clear();
    Engine::SetApplicationPause(true);
    Engine::SetApplicationPause(true); // no repeat
    Engine::SetApplicationPause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Pause", "p.Resume"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        // The flag limits this to one probe, though Update runs again in the second step.
        void Update() override {
            if (done) return;
            done = true;
            auto* p = node->AddComponent<Probe>();
            // The node is active, so the probe woke inside AddComponent, before this line. That is
            // why its first two calls read "p." and the later ones "late.".
            p->id = "late";
        }
    };
    Node* n = Node::Create("A");
    n->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

namespace {
// Components that override only some of the frame's calls, in the ways a
// class can: itself, through a base, privately, or not at all.
class OnlyUpdates : public Component {
public:
    void Start() override { calls.push_back("u.Start"); }
    void Update() override { calls.push_back("u.Update"); }
};
class OnlyLateUpdates : public Component {
public:
    void LateUpdate() override { calls.push_back("l.LateUpdate"); }
};
// Declares no override of its own, so looking only at the class itself would miss the Update it
// inherits.
class UpdatesThroughItsBase : public OnlyUpdates {};
// A private override is still reached by a virtual call through Component, so being private must
// not hide it from the frame loop.
class UpdatesPrivately : public Component {
    void Update() override { calls.push_back("x.Update"); }
};
// Has neither frame call, yet must still get its Start.
class NoFrameCalls : public Component {
public:
    void Start() override { calls.push_back("n.Start"); }
};
} // namespace

// Only components that override Update or LateUpdate are called for them,
// each still in enable order, and every component still gets its Start.
TEST_F(LifecycleTest, EachFrameCallReachesTheComponentsThatOverrideIt) {
    Node* n = Node::Create("N");
    n->AddComponent<NoFrameCalls>();
    n->AddComponent<OnlyLateUpdates>();
    n->AddComponent<UpdatesThroughItsBase>();
    n->AddComponent<UpdatesPrivately>();
    Step(1);
    // The Starts come first, then the Updates, then the LateUpdate, although OnlyLateUpdates was
    // added second. Neither it nor NoFrameCalls leaves an Update entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"n.Start", "u.Start", "u.Update", "x.Update", "l.LateUpdate"}));
    calls.clear();
    auto* late = n->GetComponent<OnlyLateUpdates>();
    late->SetEnabled(false);
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"u.Update", "x.Update"}));
    calls.clear();
    late->SetEnabled(true); // enabled last: called last
    n->AddComponent<OnlyUpdates>();
    Step(1);
    // Only the new component starts; being enabled again brings no second Start. The first
    // "u.Update" comes from UpdatesThroughItsBase and the last from the new OnlyUpdates.
    EXPECT_EQ(calls, (std::vector<std::string>{"u.Start", "u.Update", "x.Update", "u.Update", "l.LateUpdate"}));
}
