#pragma once
// The tutorial's finger window over the battle screen. The HUD shows it in
// the first world and hands it the main, merge and touch guides; for each
// it shows a finger while the guide's step may be shown (GuideEffect). It is
// a screen overlay above the HUD and below the panels, so an open panel
// covers the finger that points at the screen beneath it.
#include "game/guide/GuideFollowers.h"
#include "game/ui/BaseUI.h"

#include <string>

class UIGuide : public BaseUI {
public:
    static std::string getPath() { return "UI/UIGuide"; }

    // Follows a guide from now on; a guide already followed only logs
    // "guide is beginning".
    template <typename T> void ShowGuide(GuideInfo<T>* guideInfo) {
        followers.ShowGuide(*this, rectTransform.get(), guideInfo);
    }
    // The follower of a guide key, or nullptr.
    const IGuideEffect* GetGuideEffect(const std::string& key) const { return followers.Find(key); }

    void OnShow(const FormArgs& args) override;
    void OnClose() override;

    GuideFollowers followers; // the window's guideDict
};
