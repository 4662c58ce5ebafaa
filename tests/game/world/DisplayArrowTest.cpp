/*
 * Checks how ClientInfo puts an arrow model in front of a snapshot camera, and how it swaps or
 * clears that model. SetUp builds an arrow table with its pools and the camera cell; the tests
 * then ask for an arrow and look at what hangs below the cell's node. The models come from pools,
 * so a replaced one must go back to its pool.
 */
#include "ProgressionFixture.h"

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraIndependent.h"
#include "game/config/ArrowConfig.h"
#include "game/merge/ArrowComponent.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
// Three arrow levels whose models carry a box collider 1.4 high centred
// 0.5 above their origin; a snapshot camera far off the battlefield.
class DisplayArrowTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        arrows = std::make_unique<ArrowConfig>();
        for (int i = 1; i <= 3; ++i) {
            auto model = Node::CreateDetached("Arrow" + std::to_string(i));
            model->AddComponent<ArrowComponent>();
            BoxCollider* box = model->AddComponent<BoxCollider>();
            box->center = Vector3(0.0f, 0.5f, 0.0f);
            box->size = Vector3(0.2f, 1.4f, 0.3f);
            ArrowConfigInfo record;
            record.ID = i;
            record.Prefab = model.get();
            arrows->tableList.push_back(record);
            // The record above holds a plain pointer to this node. Moving the unique_ptr does not
            // move the node, so the pointer stays valid as long as templates keeps it.
            templates.push_back(std::move(model));
        }
        arrows->InitDict();
        // The dictionary gets a plain pointer; the fixture remains the owner.
        ConfigManager::dict["ArrowConfig"] = arrows.get();
        arrows->BasePoolConfigurationTable::InitPool(1);
        Node* camNode = Node::Create("cell");
        camNode->transform->localPosition = Vector3(100.0f, 0.0f, -10.0f);
        cell = camNode->AddComponent<CameraIndependent>();
        Step(); // the pools make their copies
    }
    void TearDown() override {
        // The engine goes first, while the table and the template models its pools were made from
        // still exist.
        Engine::Reset();
        arrows.reset();
        templates.clear();
        ProgressionTest::TearDown();
    }
    std::vector<ArrowComponent*> Shown() const {
        return cell->node->GetComponentsInChildren<ArrowComponent>(true);
    }

    std::unique_ptr<ArrowConfig> arrows;
    std::vector<std::unique_ptr<Node>> templates;
    CameraIndependent* cell = nullptr;
};
} // namespace

TEST_F(DisplayArrowTest, TheHighestArrowStandsFramedInFrontOfTheCamera) {
    ClientInfo* c = Client();
    c->posInfoList[3]->AddArrow(2);
    c->ShowAddItemInfo(cell);
    std::vector<ArrowComponent*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    ArrowComponent* model = shown[0];
    EXPECT_EQ(model->Level(), 2);
    EXPECT_EQ(model->type, ShowType::Show);
    Vector3 p = model->transform->position();
    // The camera stands at (100, 0, -10), so the model is 10 units ahead of it. It is lowered by
    // 0.5, the height of the box centre above the origin.
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    EXPECT_FLOAT_EQ(p.y, -0.5f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    Vector3 e = model->transform->eulerAngles();
    EXPECT_NEAR(e.x, 330.0f, 1e-3f); // -30 degrees about x
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    // Half the box height plus a margin of 0.3: 0.7 + 0.3 = 1.0.
    EXPECT_FLOAT_EQ(cell->Camera()->orthographicSize, 0.5f * 1.4f + 0.3f);
}

TEST_F(DisplayArrowTest, ANewDisplayArrowSendsThePreviousBackToItsPool) {
    ClientInfo* c = Client();
    c->CreateUIShowItemComponent(cell, 1);
    // The pointer stays usable after the swap, because the model is pooled and not destroyed.
    ArrowComponent* first = Shown()[0];
    c->CreateUIShowItemComponent(cell, 3);
    std::vector<ArrowComponent*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Level(), 3);
    // A returned model must both leave the camera's node and be inactive.
    EXPECT_NE(first->node->parentNode(), cell->node);
    EXPECT_FALSE(first->node->activeSelf());
    // Nothing owned: the camera is cleared and shows nothing.
    EXPECT_EQ(c->CreateUIShowItemComponent(cell, 0), nullptr);
    EXPECT_TRUE(Shown().empty());
}
