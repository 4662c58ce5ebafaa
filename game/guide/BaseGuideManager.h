#pragma once
// What the four guide managers share: a fixed key, the parts registered to
// position the finger per step, the next step (the current one plus one) and
// the end step (T::End). A manager says only how the finger shows each step.
//
// Registration may come before or after the guide reaches the step: the
// current record is patched, and records built later take the interface
// from the map. The first registration for a step stays. A part that goes
// away (a battle scene replaced) takes its registrations with it.
#include "game/guide/GuideInfo.h"

#include <map>
#include <memory>
#include <string>

template <typename T> class BaseGuideManager : public GuideInfo<T> {
public:
    std::string guideKey;
    std::map<T, IGuideInterface<T>*> guideInterfaceDict;
    std::map<T, IGuideLeadInInterface<T>*> guideLeadInDict; // at most one lead-in per step

    void SetGuideInterfaceInfo(T guideType, IGuideInterface<T>* value) {
        if (!value) return;
        guideInterfaceDict.emplace(guideType, value); // the first registration stays
        GuideData<T>* current = this->CurrentGuideData();
        if (current && current->GuideType == guideType && !current->GuideInterface)
            current->GuideInterface = guideInterfaceDict[guideType];
    }
    // Forgets every registration of `value` (its part is being destroyed).
    void RemoveGuideInterfaceInfo(const IGuideInterface<T>* value) {
        for (auto it = guideInterfaceDict.begin(); it != guideInterfaceDict.end();)
            it = it->second == value ? guideInterfaceDict.erase(it) : std::next(it);
        GuideData<T>* current = this->CurrentGuideData();
        if (current && current->GuideInterface == value) current->GuideInterface = nullptr;
    }

    // Registers the lead-in of a step; the first registration stays.
    void SetGuideLeadInInfo(T guideType, IGuideLeadInInterface<T>* value) {
        if (value) guideLeadInDict.emplace(guideType, value);
    }
    void RemoveGuideLeadInInfo(const IGuideLeadInInterface<T>* value) {
        for (auto it = guideLeadInDict.begin(); it != guideLeadInDict.end();)
            it = it->second == value ? guideLeadInDict.erase(it) : std::next(it);
    }
    IGuideLeadInInterface<T>* LeadInOf(T guideType) const override {
        auto it = guideLeadInDict.find(guideType);
        return it == guideLeadInDict.end() ? nullptr : it->second;
    }

    std::unique_ptr<GuideData<T>> GetGuideData(T guideType) override {
        return std::make_unique<GuideData<T>>(guideType, GuideMethodOf(guideType), InterfaceOf(guideType),
                                              guideKey);
    }
    T GetNextGuide() const override { return static_cast<T>(static_cast<int>(this->CurrentGuideType()) + 1); }
    T GetEndGuide() const override { return T::End; }

protected:
    BaseGuideManager(T firstGuide, const std::string& key, IGuideChangeInfoInterface<T>* owner)
        : GuideInfo<T>(firstGuide, key, owner), guideKey(key) {}

    virtual FingerGuideMethod GuideMethodOf(T guideType) const = 0;
    // The part registered for the step, or none.
    virtual IGuideInterface<T>* InterfaceOf(T guideType) const {
        auto it = guideInterfaceDict.find(guideType);
        return it == guideInterfaceDict.end() ? nullptr : it->second;
    }
};
