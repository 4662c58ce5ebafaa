#pragma once
// The guides a window shows fingers for (UIGuide, UIEffect): its guideDict,
// one follower (GuideEffect) per guide key, each polled every frame by a
// routine of the window while the window is shown.
//
// A guide handed to the window again while it is followed only logs "guide
// is beginning". Closing the window stops its routines, so the followers'
// fingers are hidden then; a window shown again (which also stops its
// routines) goes on polling the guides it follows.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/guide/GuideEffect.h"

#include <map>
#include <memory>
#include <string>

class RectTransform;

class GuideFollowers {
public:
    struct Follower {
        std::unique_ptr<IGuideEffect> effect;
        RoutineHandle polling;
    };
    std::map<std::string, Follower> guideDict;

    // Starts following a guide in `window`, with the finger under `parent`.
    template <typename T> void ShowGuide(BaseMonBehaviour& window, RectTransform* parent, GuideInfo<T>* guideInfo) {
        Follower* created = nullptr;
        RoutineHandle h = window.StartRoutine(Begin(window, parent, guideInfo, created), "ShowGuide");
        if (created) created->polling = h;
    }

    // The window is shown again: polling resumes for every guide it follows.
    void Resume(BaseMonBehaviour& window) {
        for (auto& [key, follower] : guideDict)
            if (!IsPolling(follower)) follower.polling = window.StartRoutine(Poll(follower.effect.get()), "ShowGuide");
    }
    // The window closed (its routines stopped): no finger stays frozen on screen.
    void Pause() {
        for (auto& [key, follower] : guideDict) {
            follower.polling = {};
            follower.effect->Hide();
        }
    }

    // The follower of a guide key, or nullptr.
    const IGuideEffect* Find(const std::string& key) const {
        auto it = guideDict.find(key);
        return it == guideDict.end() ? nullptr : it->second.effect.get();
    }

private:
    static bool IsPolling(const Follower& f) { return f.polling && RoutineScheduler::IsRunning(f.polling); }

    template <typename T>
    Routine Begin(BaseMonBehaviour& window, RectTransform* parent, GuideInfo<T>* guideInfo, Follower*& created) {
        const std::string key = guideInfo ? guideInfo->Key() : std::string();
        if (guideDict.count(key)) {
            window.WarnLog("guide is beginning");
            co_return;
        }
        Follower& follower = guideDict[key];
        follower.effect = std::make_unique<GuideEffect<T>>(guideInfo, parent);
        created = &follower;
        co_await Poll(follower.effect.get());
    }

    static Routine Poll(IGuideEffect* effect) {
        while (true) {
            effect->OnUpdate();
            co_await NextFrame();
        }
    }
};
