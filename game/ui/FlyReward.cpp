/*
 * Flies a gift into view, sends it hopping from side to side and takes it away when its time is up
 * or it is tapped. StartFly leads through Reset to an entry move whose end starts RepeMove; from
 * there each hop schedules the next through CoRepeMove until Update turns to RecycleMove.
 * currentType doubles as the live flag: None makes Update and OnClick do nothing. StopAnim must
 * come before a change of phase, or a pending hop would pull the gift back.
 */
#include "game/ui/FlyReward.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoDelegator.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/ui/UI.h"
#include "game/ui/UIFlyReward.h"

namespace FlyGold {

REGISTER_COMPONENT(FlyReward, addBtnListenerList, nd_Gift, nd_Gold, offsetPos);

void FlyReward::Awake() {
    BaseMonBehaviour::Awake();
    rectTransform = dynamic_cast<RectTransform*>(transform);
    InitPositions();
}

void FlyReward::InitPositions() {
    // Awake and StartFly both come here, so the positions are ready whichever runs first. repePos
    // begins at a height of 30, which no entry of posList has, so the first draw can be any of the
    // three.
    if (positionsReady) return;
    positionsReady = true;
    spawnPos = Vector3(475.0f, 0.0f, PosZ) + offsetPos;
    repePos = Vector3(200.0f, 30.0f, PosZ) + offsetPos;
    posList = {Vector3(200.0f, 300.0f, PosZ) + offsetPos, Vector3(0.0f, 0.0f, PosZ) + offsetPos,
               Vector3(200.0f, -300.0f, PosZ) + offsetPos};
}

void FlyReward::StartFly() {
    InitPositions();
    currentType = FlyGoldMgr::Instance()->CurrentType();
    const bool gold = currentType == FlyRewardType::Coin || currentType == FlyRewardType::Test;
    if (nd_Gift) nd_Gift->SetActive(false);
    if (nd_Gold) nd_Gold->SetActive(false);
    if (gold && nd_Gold) nd_Gold->SetActive(true);
    if (!gold && nd_Gift) nd_Gift->SetActive(true);
    Reset();
}

void FlyReward::Reset() {
    StopAnim();
    RandomPos();
    isRecycle = false;
    transform->localPosition = spawnPos;
    // The time limit runs from here, so the flight in counts towards it.
    startTime = Time::time;
    dir = 1;
    Ref<FlyReward> self(this);
    moveTW = Tween::LocalMove(transform, repePos, ENTER_TIME).SetEase(Ease::InOutQuad).OnComplete([self] {
        if (self) self->RepeMove();
    });
}

void FlyReward::RepeMove() {
    RandomPos();
    // Reset leaves dir at 1, so the first hop goes to the mirrored side: without an offset, a
    // drawn x of 200 ends at -200 and on the next hop at 200, while the middle entry stays at 0.
    dir = -dir;
    const Vector3 end(repePos.x * static_cast<float>(dir), repePos.y, PosZ);
    repeTW = Tween::LocalPath(transform, GetMovePath(transform->localPosition, end, PATH_POINTS), ANIM_TIME,
                              PathType::CatmullRom, 10)
                 .SetEase(Ease::InOutQuad);
    CoDelegator::StopCoroutine(coDelay);
    coDelay = CoDelegator::Coroutine(CoRepeMove(), "FlyRewardRepeMove");
}

Routine FlyReward::CoRepeMove() {
    Ref<FlyReward> self(this);
    // The wait outlasts the path by WAIT_TIME before the next hop. CoDelegator runs this routine,
    // not the gift itself, hence the test of self afterwards.
    co_await WaitForSeconds(ANIM_TIME + WAIT_TIME);
    if (self) self->RepeMove();
}

void FlyReward::RecycleMove() {
    // The gift leaves on the side it last headed for. currentType stays set until the path ends,
    // so a tap on the way out still counts.
    const Vector3 end(spawnPos.x * static_cast<float>(dir), spawnPos.y, PosZ);
    Ref<FlyReward> self(this);
    repeTW = Tween::LocalPath(transform, GetMovePath(transform->localPosition, end, PATH_POINTS), RECYCLE_TIME,
                              PathType::CatmullRom, 10)
                 .SetEase(Ease::InOutQuad)
                 .OnComplete([self] {
                     if (!self) return;
                     self->currentType = FlyRewardType::None;
                     FlyGoldMgr::Instance()->SetIsFly(false);
                     self->Hide();
                 });
}

void FlyReward::RandomPos() {
    if (posList.empty()) return;
    Vector3 next = repePos;
    // Two entries never match, so this ends after a few draws.
    while (next == repePos) next = posList[static_cast<size_t>(Random::Range(0, static_cast<int>(posList.size())))];
    repePos = next;
}

// From x 200 to -200 with number 4, stepX is -100: the points lie at 200, 100, 0 and -100, and the
// last is then moved to the exact end. Heights between are 1.2 times the start's, raised at odd
// points and lowered at even ones by 0.5 to 1.5.
std::vector<Vector3> FlyReward::GetMovePath(Vector3 StartVec, Vector3 EndVec, int number) {
    std::vector<Vector3> points;
    if (number <= 0) return points;
    points.reserve(static_cast<size_t>(number));
    points.emplace_back(StartVec.x, 1.2f * StartVec.y, PosZ);
    const float stepX = (EndVec.x - StartVec.x) / static_cast<float>(number);
    for (int i = 1; i < number; ++i)
        points.emplace_back(points.back().x + stepX, 1.2f * StartVec.y + GetRamdomLength(i), PosZ);
    points.back() = Vector3(EndVec.x, EndVec.y, PosZ);
    return points;
}

float FlyReward::GetRamdomLength(int i) {
    return i % 2 == 1 ? Random::Range(0.5f, 1.5f) : Random::Range(-1.5f, -0.5f);
}

void FlyReward::Update() {
    if (currentType == FlyRewardType::None || isRecycle) return;
    if (Time::time - startTime < REWARD_DISAPPEAR_TIME) return;
    // Update may run again while the gift flies out; the flag makes it start leaving only once.
    isRecycle = true;
    StopAnim();
    RecycleMove();
}

void FlyReward::StopAnim() {
    moveTW.Kill(false);
    repeTW.Kill(false);
    if (coDelay) CoDelegator::StopCoroutine(coDelay);
    coDelay = {};
}

// Unlike the end of RecycleMove, this leaves FlyGoldMgr's flag as it is.
void FlyReward::Abort() {
    StopAnim();
    currentType = FlyRewardType::None;
    Hide();
}

void FlyReward::Hide() {
    node->SetActive(false);
}

void FlyReward::OnClick(const std::string& name) {
    (void)name;
    if (currentType == FlyRewardType::None) return; // already tapped or gone
    const FlyRewardType type = currentType;
    if (type != FlyRewardType::Test) UI::Instance()->ShowForm<UIFlyReward>(type);
    // A developer gift opens no offer, so nothing else would end it.
    else FlyGoldMgr::Instance()->SetIsFly(false);
    StopAnim();
    currentType = FlyRewardType::None;
    Hide();
}

} // namespace FlyGold
