// The hero window's model and the rampart window's rows, over a real battle.
#include "GameUITest.h"

#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "game/battle/CameraIndependent.h"
#include "game/battle/HeroComponent.h"
#include "game/ui/UIHeroInfo.h"
#include "game/ui/UIRampartInfo.h"
#include "game/world/ClientInfo.h"
#include "game/world/LevelWithCostComponent.h"
#include "game/world/WorldManager.h"

// Needs the booted battle because both windows read live world data: the heroes' models and the
// rampart's level objects.
class HeroWindowTest : public BattleUITest {};

TEST_F(HeroWindowTest, TheWindowShowsOnlyTheShownHerosModelAndGivesItBackOnClose) {
    UI* ui = UI::Instance();
    ui->ShowForm<UIHeroInfo>(1);
    auto* window = ui->GetForm<UIHeroInfo>();
    Step(20);
    ASSERT_NE(window->cell.get(), nullptr);
    EXPECT_EQ(window->HeroImage->texture, window->cell->RenderTexture()) << "the picture is the camera's";
    EXPECT_TRUE(window->cell->Camera()->enabled());
    ASSERT_NE(window->heroComponent.get(), nullptr);
    // Kept as a raw pointer because the window's own reference moves on to hero 2. The node can
    // still be asked later, since a pooled model is switched off and not destroyed.
    HeroComponent* first = window->heroComponent.get();
    EXPECT_EQ(first->ConfigInfo()->GetKey(), 1);
    EXPECT_TRUE(first->node->activeInHierarchy());
    // In front of the camera, facing it.
    Transform* camera = window->cell->transform;
    const Vector3 toModel = first->transform->position() - camera->position();
    // The dot product with the camera's unit forward vector is the depth along its view: 10 units
    // in front, whatever the sideways offset.
    EXPECT_NEAR(Vector3::Dot(toModel, camera->forward()), 10.0f, 0.01f);
    // Two unit vectors give -1 when exactly opposed. Below -0.99 the model faces the camera to
    // within about 8 degrees.
    EXPECT_LT(Vector3::Dot(first->transform->forward(), camera->forward()), -0.99f);

    ui->ShowForm<UIHeroInfo>(2); // shown again for another hero
    Step(20);
    ASSERT_NE(window->heroComponent.get(), nullptr);
    EXPECT_EQ(window->heroComponent->ConfigInfo()->GetKey(), 2);
    EXPECT_FALSE(first->node->activeInHierarchy()) << "hero 1's model went back to its pool";

    // Taken before closing, because the window drops its reference to the model when it closes.
    HeroComponent* second = window->heroComponent.get();
    ui->CloseForm<UIHeroInfo>();
    Step(30);
    EXPECT_EQ(window->heroComponent.get(), nullptr);
    EXPECT_FALSE(second->node->activeInHierarchy());
    EXPECT_FALSE(window->cell->Camera()->enabled()) << "a closed window's camera draws nothing";
}

TEST_F(HeroWindowTest, TheRampartWindowBindsItsTwoRows) {
    UI::Instance()->ShowForm<UIRampartInfo>();
    auto* window = UI::Instance()->GetForm<UIRampartInfo>();
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    ASSERT_NE(window->bloodLevelInfo.get(), nullptr);
    // Compares addresses: the row must hold the rampart's own level object, not another one with
    // equal values.
    EXPECT_EQ(window->bloodLevelInfo->levelInfo, base->HealthInfo.get());
    EXPECT_EQ(window->bloodBloodRecoveryInfo->levelInfo, base->HealthRecoveryInfo.get());
}
