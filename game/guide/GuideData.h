#pragma once
// One step of a guide: which step, how the finger shows it, the part that
// positions the finger, and whether the step is done. The done flag is
// persisted under "GuideInfo_GuideType_{step name}_{guide key}"; a record is
// built afresh whenever a guide needs one, so it always reads the stored flag.
#include "engine/core/Format.h"
#include "game/core/EnumNames.h"
#include "game/core/LogClass.h"
#include "game/guide/FingerGuideMethod.h"
#include "game/guide/IGuideInterface.h"
#include "game/save/SaveValues.h"

#include <memory>
#include <string>
#include <string_view>

template <typename T> class GuideData : public LogClass {
public:
    GuideData(T guideType, FingerGuideMethod guideMethod, IGuideInterface<T>* guideInterface,
              std::string_view guideKey)
        : GuideType(guideType), GuideMethod(guideMethod), GuideInterface(guideInterface),
          isComplete(std::make_unique<SaveBoolData>(StoreKey(guideType, guideKey), false)) {
        logName = "GuideData";
        Log(Format("当前引导阶段 引导类型:{0} 是否完成:{1}", EnumName(guideType), IsComplete()));
    }

    static std::string StoreKey(T guideType, std::string_view guideKey) {
        return Format("GuideInfo_GuideType_{0}_{1}", EnumName(guideType), std::string(guideKey));
    }

    bool IsComplete() const { return isComplete->Data(); }

    // Marks the step done; a step already done stays as it is (with a warning).
    void SetComplete() {
        if (IsComplete()) {
            WarnLog("this guideType is complete");
            return;
        }
        Log(Format("当前引导:{0}完成", EnumName(GuideType)));
        isComplete->SetValue(true);
    }
    // Stores the flag given, nothing else.
    void SetComplete(bool value) { isComplete->SetValue(value); }

    const T GuideType;
    const FingerGuideMethod GuideMethod;
    IGuideInterface<T>* GuideInterface; // none when no part answers this step
    std::unique_ptr<SaveBoolData> isComplete;
};
