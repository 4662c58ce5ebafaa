/*
 * Checks how a JSON file becomes a template: a node tree that is loaded and wired up but stays
 * outside the scene and never wakes. References are resolved to real pointers during the load,
 * whether they lead within the tree, to a data asset or to another template. The tests load a root
 * through Resources and then walk it with Find and GetComponent.
 */
#include "AssetTestFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

class TemplateTest : public AssetTest {};

TEST_F(TemplateTest, BuildsADetachedTreeWithResolvedReferences) {
    LogCapture log;
    Node* root = Resources::Load<Node>("Prefabs/TestMonster");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u);

    EXPECT_EQ(root->name, "TestMonster");
    EXPECT_FALSE(root->isLive());
    // Building the tree must not leak its root into the active scene.
    EXPECT_TRUE(Scene::Active()->roots().empty());
    EXPECT_EQ(root->layer, LayerMask::NameToLayer("UI"));
    EXPECT_EQ(root->tag, "Enemy");
    EXPECT_EQ(root->transform->localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(root->transform->localRotation, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(root->transform->localScale, Vector3(2, 2, 2));

    Node* body = root->Find("Body");
    Node* hit = root->Find("Body/Hit");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(body->transform->localPosition, Vector3(0, 1, 0));
    EXPECT_FALSE(hit->activeSelf());
    ASSERT_NE(hit->GetComponent<TestHealth>(), nullptr);
    EXPECT_EQ(hit->GetComponent<TestHealth>()->hp, 7);

    auto* m = root->GetComponent<TestMonster>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->awake());
    EXPECT_EQ(m->awakeCount, 0);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->label, "orc");
    EXPECT_EQ(m->body.get(), body);
    EXPECT_EQ(m->health.get(), hit->GetComponent<TestHealth>());
    EXPECT_EQ(m->self.get(), root);
    // A null entry keeps its place in the list, so the indexes match those in the file.
    EXPECT_EQ(m->points, (std::vector<Ref<Node>>{body, hit, nullptr}));
    EXPECT_EQ(m->table.get(), Resources::Load<TestTable>("Config/TestTable"));
}

TEST_F(TemplateTest, TransformTypeComponentReplacesTheTransform) {
    UseScratchAssets();
    WriteAsset("UI/Panel.json", R"({
        "name": "Panel",
        "transform": { "position": [4, 5, 6] },
        "components": [ { "type": "TestRectTransform", "sizeDelta": [100, 50] }, { "type": "TestHealth" } ],
        "children": [ { "name": "Label", "components": [ { "type": "TestRectTransform", "sizeDelta": [10, 20] } ] } ]
    })");
    LogCapture log;
    Node* panel = Resources::Load<Node>("UI/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // The file's plain "transform" block and the TestRectTransform component end up in one object:
    // the position from the block survives the replacement.
    auto* rect = dynamic_cast<TestRectTransform*>(panel->transform);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, Vector2(100, 50));
    EXPECT_EQ(rect->localPosition, Vector3(4, 5, 6));
    // Two and not three: the rect stands in place of the default transform instead of beside it.
    EXPECT_EQ(panel->components().size(), 2u);
    // Other components must see the replacement too; a pointer to the former transform would
    // dangle.
    EXPECT_EQ(panel->GetComponent<TestHealth>()->transform, rect);
    auto* labelRect = dynamic_cast<TestRectTransform*>(panel->Find("Label")->transform);
    ASSERT_NE(labelRect, nullptr);
    EXPECT_EQ(labelRect->sizeDelta, Vector2(10, 20));
}

// Loop refers to itself and to Other, which refers back to Loop. Loading ends, without errors,
// only if a template can be found while it is still being built.
TEST_F(TemplateTest, ComponentsCanStartDisabledAndTreesReferToThemselves) {
    UseScratchAssets();
    WriteAsset("Prefabs/Loop.json", R"({ "name": "Loop", "components": [
        { "type": "TestMonster", "enabled": false, "body": "@Prefabs/Loop", "points": ["@Prefabs/Other"] } ] })");
    WriteAsset("Prefabs/Other.json",
               R"({ "components": [ { "type": "TestMonster", "body": "@Prefabs/Loop" } ] })");
    LogCapture log;
    Node* loop = Resources::Load<Node>("Prefabs/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    auto* m = loop->GetComponent<TestMonster>();
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->body.get(), loop);
    Node* other = Resources::Load<Node>("Prefabs/Other");
    EXPECT_EQ(other->name, "Other"); // no "name": the file's
    // Other was first loaded as a side effect of loading Loop, and the later direct load gives
    // that same object.
    EXPECT_EQ(m->points[0].get(), other);
    EXPECT_EQ(other->GetComponent<TestMonster>()->body.get(), loop);
}
