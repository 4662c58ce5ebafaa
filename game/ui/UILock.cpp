/*
 * Fills the popup from the best arrow level, read afresh from ClientInfo at each use instead of
 * being stored. Awake starts the light and enables the picture; a showing then connects the
 * camera's texture, emits ShowLockItem, plays the sound and sets the label and the offer. Both
 * buttons close the window before they ask for an advert.
 */
#include "game/ui/UILock.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/battle/CameraIndependent.h"
#include "game/battle/ShootManager.h"
#include "game/core/EventManager.h"
#include "game/economy/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

REGISTER_COMPONENT(UILock, BASE_UI_FIELDS, imgLight, cell, rawImage, btnAD, lb_lv, lb_tip);

namespace {
// Gives 0 without a ClientInfo, so callers need no check of their own.
int BestLevel() {
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    return base ? base->GetMaxLevelArrowID() : 0;
}
} // namespace

void UILock::Awake() {
    BaseUI::Awake();
    // The light turns endlessly about its own z axis at a constant speed.
    if (imgLight)
        Tween::LocalRotate(imgLight->transform, Vector3(0.0f, 0.0f, 360.0f), LightTurnSeconds,
                           RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    if (!rawImage) rawImage = node->GetComponentInChildren<RawImage>(true);
    if (rawImage) rawImage->SetEnabled(true);
}

void UILock::OnShow(const FormArgs&) {
    if (!cell) cell = ShootManager::Instance()->GetCameraIndependent();
    if (rawImage && cell) rawImage->texture = cell->RenderTexture();
    EventManager::Instance()->EmitEvent(EventEnum::ShowLockItem);
    SoundManager::Instance()->PlayerSoundName("LevelUp");
    ShowUnlockInfo();
}

void UILock::ShowUnlockInfo() {
    const int level = BestLevel();
    if (lb_lv) lb_lv->text = Format("LV.{0}", level);
    // With an advert ready, level 6 makes the offer and level 7 does not; the tip follows the
    // button.
    const bool offer = AdManager::IsRewardADReady() && level % 3 == 0;
    if (btnAD) btnAD->SetActive(offer);
    if (lb_tip) lb_tip->SetActive(offer);
}

void UILock::OnClick(const std::string& name) {
    if (name == "btnAD") {
        CloseForm();
        // The callback captures nothing from this closed window, and it reads the level when the
        // reward arrives, not when the button was pressed.
        AdManager::ShowRewardAd(AdWatchType::AddItem, [] {
            if (ClientInfo* base = WorldManager::Instance()->GetClientInfo())
                base->CreateArrowID(BestLevel());
        });
    } else if (name == "btnOK") {
        CloseForm();
        if (BestLevel() > 3) AdManager::ShowInterstitialAD();
    } else {
        BaseUI::OnClick(name);
    }
}
