#pragma once
// One guide of the tutorial: a short sequence of steps of the enumeration T,
// from a first step to an end step. The current step is persisted under
// "GuideInfo_GuideType_" + key (by name), each step's done flag by its
// GuideData, so the tutorial resumes after a restart.
//
// Every frame the owner's checks run (OnUpdate): nothing at the end step; a
// done step moves on to the next once the owner allows it; otherwise a step
// whose polled condition holds is marked done. A step is thus completed in
// one frame and advanced at the earliest in the next. The game also reports
// actions with CompleteGuide, which counts only for the current step.
//
// Every completion, advance and jump emits GuideInfoChange with the step.
// The finger does not listen to it; it polls the guide (GuideEffect).
#include "game/core/EnumNames.h"
#include "game/core/EventManager.h"
#include "game/core/LogClass.h"
#include "game/guide/GuideData.h"
#include "game/guide/IGuideInterface.h"
#include "game/save/SaveValues.h"

#include <memory>
#include <string>

template <typename T> class GuideInfo : public LogClass {
public:
    ~GuideInfo() override = default;
    GuideInfo(const GuideInfo&) = delete;
    GuideInfo& operator=(const GuideInfo&) = delete;

    // Builds the record of a step.
    virtual std::unique_ptr<GuideData<T>> GetGuideData(T guideType) = 0;
    virtual T GetNextGuide() const = 0;
    virtual T GetEndGuide() const = 0;
    // The per-frame check.
    virtual void OnUpdate() { CheckGuide(); }
    // The lead-in registered for a step, or none.
    virtual IGuideLeadInInterface<T>* LeadInOf(T) const { return nullptr; }

    const std::string& Key() const { return key; }
    T CurrentGuideType() const { return currentGuideType; }
    // The step as stored (a jump with SetGuide does not change it).
    T StoredGuideType() const { return guideTypeData->Data(); }
    GuideData<T>* CurrentGuideData() const { return currentGuideData.get(); }
    bool IsEndGuide() const { return currentGuideType == GetEndGuide(); }
    bool IsCurrentComplete() const { return currentGuideData && currentGuideData->IsComplete(); }

    // The game reports an action: counts only when `guideType` is the current
    // step and that step is not done yet. The end step is final: nothing
    // completes it.
    void CompleteGuide(T guideType) {
        if (guideType != currentGuideType || IsCurrentComplete() || IsEndGuide()) return;
        SetComplete();
    }
    // Marks the current step done.
    void SetComplete() {
        if (currentGuideData) currentGuideData->SetComplete();
        EventManager::Instance()->EmitEvent(EventEnum::GuideInfoChange, currentGuideType);
    }
    // Moves on to the next step and stores it.
    void SetNextGuide() {
        T next = GetNextGuide();
        Log("进入下一个引导:" + EnumName(next));
        guideTypeData->SetValue(next);
        SetCurrent(next);
        EventManager::Instance()->EmitEvent(EventEnum::GuideInfoChange, next);
    }
    // Makes `guideType` the current step without storing it.
    void SetGuide(T guideType) {
        if (guideType == currentGuideType) return;
        SetCurrent(guideType);
        EventManager::Instance()->EmitEvent(EventEnum::GuideInfoChange, guideType);
    }

protected:
    // Binds the stored step; the manager then calls Bind() once it can
    // answer GetGuideData and GetEndGuide.
    GuideInfo(T firstGuide, std::string guideKey, IGuideChangeInfoInterface<T>* changeInterface)
        : key(std::move(guideKey)), infoInterface(changeInterface), firstGuideType(firstGuide),
          guideTypeData(std::make_unique<SaveEnumData<T>>("GuideInfo_GuideType_" + key, firstGuide)) {
        logName = "GuideInfo";
    }

    // Reads the stored step and builds its record. A stored step outside the
    // guide (a damaged save: a step before the first or after the end) reads
    // as the first step, so the guide can never be stuck on a step no check
    // would ever finish.
    void Bind() {
        T stored = guideTypeData->Data();
        if (static_cast<int>(stored) < static_cast<int>(firstGuideType) ||
            static_cast<int>(stored) > static_cast<int>(GetEndGuide())) {
            WarnLog("GuideInfo_GuideType_" + key + " holds " + EnumName(stored) +
                    ", which is no step of this guide; starting again at " + EnumName(firstGuideType));
            guideTypeData->SetValue(firstGuideType);
            stored = firstGuideType;
        }
        SetCurrent(stored);
    }

    // The base check: nothing at the end; a done step advances when allowed;
    // otherwise a polled condition completes the step.
    void CheckGuide() {
        if (IsEndGuide()) return;
        if (IsCurrentComplete()) {
            if (infoInterface && infoInterface->IsCanEnterNextGuideType(GetNextGuide())) SetNextGuide();
        } else if (infoInterface && infoInterface->CheckGuideComplete(currentGuideType)) {
            SetComplete();
        }
    }

    std::string key;
    IGuideChangeInfoInterface<T>* infoInterface;

private:
    void SetCurrent(T guideType) {
        // The old record goes first: a flag it still holds unwritten reaches
        // the store before the new record reads it.
        currentGuideData.reset();
        currentGuideType = guideType;
        currentGuideData = GetGuideData(guideType);
    }

    T firstGuideType;
    T currentGuideType{};
    std::unique_ptr<SaveEnumData<T>> guideTypeData;
    std::unique_ptr<GuideData<T>> currentGuideData;
};
