#pragma once
// The declined gift offers on the battle screen: one entry per offer, newest
// at the bottom, 120 units apart. An entry flies in from the middle of the
// screen to its slot (0.7 s, out-sine), counts down its 15 seconds ("15s"),
// slides out sideways by its own width in its last 0.2 s and goes back to
// the pool; an entry whose predecessor left moves up at once. A tap reopens
// the offer.
#include "engine/math/Vector.h"
#include "game/core/BaseMonBehaviour.h"

#include <memory>
#include <string>
#include <vector>

#include "game/pool/IPool.h"

class BasePoolComponent;
class Image;
class RectTransform;
class Text;

namespace FlyGold {

class WaitMainFlyInfo;

class WaitMainFlyComponent_Child : public BaseMonBehaviour, public IPool {
public:
    Ref<Text> lb_leftTime;
    Ref<Image> icon;
    Ref<Text> lb_name;
    std::shared_ptr<WaitMainFlyInfo> waitMainFlyInfo;
    Ref<RectTransform> rectTransform;
    Vector2 initAnchoredPosition;

    void Awake() override;
    void Update() override;
    void OnClick(const std::string& name) override;
    void ReuseNode() override {}
    void RecycleNode() override { waitMainFlyInfo.reset(); }

    void Init(const std::shared_ptr<WaitMainFlyInfo>& info);
    // Seconds the offer has left (0 without an offer).
    float LeftTime() const;

private:
    int shownSeconds = -1; // the whole seconds on lb_leftTime
};

class WaitMainFlyComponent : public BaseMonBehaviour {
public:
    static constexpr float RemoveTime = 0.2f;
    static constexpr float MoveTime = 0.7f;
    static constexpr float EntryStep = 120.0f;

    Ref<Node> copyChild; // the entry template
    Ref<BasePoolComponent> pool;
    std::vector<Ref<WaitMainFlyComponent_Child>> flyNodeList; // shown entries, oldest first

    void Awake() override;
    void Update() override;

    void OnAddWaitMainFlyInfo(const std::shared_ptr<WaitMainFlyInfo>& info);
};

} // namespace FlyGold
