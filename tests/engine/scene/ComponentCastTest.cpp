/*
 * Compares ComponentCast with dynamic_cast over components that do and do not match the type asked
 * for. The test classes cover a shared base, an interface reached through a second base and an
 * interface that none of them has. Components on a node are asked twice, so that a remembered
 * answer is checked as well as a new one, and a component without a node covers the case where
 * there is no type index to remember by.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"

namespace {
// Not derived from Component, so reaching it from a Component pointer is a cast across to another
// base, not down a single chain.
struct IHits {
    virtual ~IHits() = default;
    virtual int Hits() const = 0;
};
struct IMisses {
    virtual ~IMisses() = default;
};
class Body : public Component {};
// A second base puts the interface at an offset from the component.
class Target : public Body, public IHits {
public:
    int hits = 3;
    int Hits() const override { return hits; }
};
class Wall : public Body {};

class ComponentCastTest : public EngineTest {};
} // namespace

TEST_F(ComponentCastTest, AnswersAsDynamicCastDoesForEveryPairAndEveryTime) {
    Node* n = Node::Create("N");
    Target* target = n->AddComponent<Target>();
    Wall* wall = n->AddComponent<Wall>();
    // Twice: the first answer is worked out, the second read from the table.
    for (int round = 0; round < 2; ++round) {
        // The transform is neither a Body nor an IHits, which gives those casts a component they
        // must refuse.
        for (Component* c : {static_cast<Component*>(n->transform), static_cast<Component*>(target),
                             static_cast<Component*>(wall)}) {
            EXPECT_EQ(ComponentCast<Body>(c), dynamic_cast<Body*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<Target>(c), dynamic_cast<Target*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<Wall>(c), dynamic_cast<Wall*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<IHits>(c), dynamic_cast<IHits*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<IMisses>(c), nullptr) << c->TypeName();
            EXPECT_EQ(ComponentCast<Transform>(c), dynamic_cast<Transform*>(c)) << c->TypeName();
        }
    }
    IHits* hits = n->GetComponent<IHits>();
    ASSERT_NE(hits, nullptr);
    // Compared as void pointers, because comparing the typed ones would convert target to IHits*
    // first and so hide the offset.
    EXPECT_NE(static_cast<void*>(hits), static_cast<void*>(target)) << "the interface sits at an offset";
    EXPECT_EQ(hits->Hits(), 3);
    EXPECT_EQ(n->GetComponent<Body>(), target) << "the first component that is one";
    // Target and Wall both derive from Body; the transform does not count.
    EXPECT_EQ(n->GetComponents<Body>().size(), 2u);
    EXPECT_EQ(ComponentCast<Body>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(ComponentCastTest, AComponentNotYetOnANodeIsStillAnsweredRight) {
    Target loose;
    // The index is given when a component is put on a node, so this one has none and the cast must
    // manage without it.
    EXPECT_EQ(loose.typeIndex(), Component::kNoTypeIndex);
    EXPECT_EQ(ComponentCast<IHits>(&loose), static_cast<IHits*>(&loose));
    EXPECT_EQ(ComponentCast<Wall>(&loose), nullptr);
    // Its class is then known on a node all the same.
    Node* n = Node::Create("N");
    Target* placed = n->AddComponent<Target>();
    EXPECT_NE(placed->typeIndex(), Component::kNoTypeIndex);
    EXPECT_EQ(ComponentCast<IHits>(placed), static_cast<IHits*>(placed));
}
