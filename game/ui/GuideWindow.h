#pragma once
// What a window that shows tutorial fingers has (UIGuide, UIEffect): its
// guideDict, one follower per guide it was handed, polled every frame while
// the window is shown. Closing the window hides its fingers; showing it
// again resumes the polling.
#include "game/guide/GuideFollowers.h"
#include "game/ui/BaseUI.h"

#include <string>

class GuideWindow : public BaseUI {
public:
    // Follows a guide from now on; a guide already followed only logs
    // "guide is beginning".
    template <typename T> void ShowGuide(GuideInfo<T>* guideInfo) {
        followers.ShowGuide(*this, rectTransform.get(), guideInfo);
    }
    // The follower of a guide key, or nullptr.
    const IGuideEffect* GetGuideEffect(const std::string& key) const { return followers.Find(key); }

    void OnShow(const FormArgs&) override { followers.Resume(*this); }
    void OnClose() override { followers.Pause(); }

    GuideFollowers followers; // the window's guideDict
};
