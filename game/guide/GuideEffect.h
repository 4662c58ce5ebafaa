#pragma once
// The finger that shows one guide's current step. It polls its guide every
// frame (its host window calls OnUpdate): the finger is shown while the step
// has a part to position it, is not done and may be shown now; it hides
// otherwise and at the end step. When a step starts to be shown, the finger
// reads its positions once and taps at a point or slides from where a drag
// starts to where it ends; a target that moves afterwards is not followed.
// While the step's part may not show it but the step's lead-in may, the
// finger taps at the lead-in's point instead (the step's part goes first).
//
// The finger is a node of the Finger pool, under the host window's rectangle
// at scale 0.8. Screen points are mapped into that rectangle without a
// camera, so the host must be a screen overlay. The sliding runs on the task
// runner; hiding the finger stops it.
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/CoDelegator.h"
#include "game/core/LogClass.h"
#include "game/guide/GuideInfo.h"
#include "game/pool/NodePoolManager.h"

#include <algorithm>

// What a host window holds: a follower of some guide.
class IGuideEffect {
public:
    virtual ~IGuideEffect() = default;
    virtual void OnUpdate() = 0;
    // Hides the finger; the next poll shows the step afresh.
    virtual void Hide() = 0;

    // What the player sees of the finger (reports and tests).
    virtual bool FingerShown() const = 0;
    virtual FingerGuideMethod ShownMethod() const = 0;
    // Screen points of the finger now, and of the start and end of its drag
    // (both the tap point for a tap).
    virtual Vector2 FingerScreenPoint() const = 0;
    virtual Vector2 StartScreenPoint() const = 0;
    virtual Vector2 EndScreenPoint() const = 0;
    // Whether the finger shows the step's lead-in rather than the step.
    virtual bool LeadingIn() const = 0;
};

template <typename T> class GuideEffect final : public IGuideEffect, public LogClass {
public:
    static constexpr float FingerScale = 0.8f;
    static constexpr float HandReach = 110.0f; // UI units the hand spans right of its tip, at that scale

    GuideEffect(GuideInfo<T>* guide, RectTransform* parentRect) : guideInfo(guide), parent(parentRect) {
        logName = "GuideEffect";
        finger = NodePoolManager::Instance()->GetNode(PoolType::Finger, parentRect);
        if (Node* f = finger.get()) {
            fingerRect_ = dynamic_cast<RectTransform*>(f->transform);
            f->transform->localPosition = Vector3::zero();
            f->transform->localScale = Vector3::one() * FingerScale;
            f->SetActive(false);
        }
    }
    ~GuideEffect() override {
        StopMove();
        if (Node* f = finger.get())
            if (NodePoolManager* pools = NodePoolManager::Current()) pools->RecycleNode(f);
    }
    GuideEffect(const GuideEffect&) = delete;
    GuideEffect& operator=(const GuideEffect&) = delete;

    void OnUpdate() override {
        if (!guideInfo) {
            ErrLog("guideInfo is null");
            return;
        }
        const T step = guideInfo->CurrentGuideType();
        if (step == guideInfo->GetEndGuide()) {
            HideFinger();
            return;
        }
        GuideData<T>* data = guideInfo->CurrentGuideData();
        const bool open = data && !data->IsComplete();
        if (open && data->GuideInterface && data->GuideInterface->CanShowGuide(step)) {
            if (step == currentType && !leadingIn_) return; // the finger keeps what it is doing
            currentType = step;
            leadingIn_ = false;
            StartAction(*data);
            return;
        }
        // While the step's own part cannot point, its lead-in may.
        if (IGuideLeadInInterface<T>* lead = open ? guideInfo->LeadInOf(step) : nullptr; lead && lead->CanShowLeadIn(step)) {
            if (step == currentType && leadingIn_) return;
            currentType = step;
            leadingIn_ = true;
            FingerGuidePress(lead->GetLeadInPos(step));
            return;
        }
        currentType = T{};
        HideFinger();
    }

    void Hide() override {
        currentType = T{};
        leadingIn_ = false;
        HideFinger();
    }

    // Shows the finger tapping at a screen point.
    void FingerGuidePress(Vector3 screenPoint) {
        StopMove(); // a slide left running would carry the finger away from the point
        method_ = FingerGuideMethod::GuidePress;
        ShowAtCentre();
        Vector2 local;
        if (!Map(screenPoint, local)) return;
        start_ = end_ = local;
        Place(local);
    }
    // Shows the finger sliding from one screen point to another, again and
    // again; one pass takes `time` seconds.
    void FingerGuideMove(Vector3 startScreenPoint, Vector3 endScreenPoint, float time) {
        StartSlide(startScreenPoint, endScreenPoint, time, false);
    }
    // Shows the finger sliding back and forth between two screen points.
    void FingerGuideMoveRepeating(Vector3 startScreenPoint, Vector3 endScreenPoint, float time) {
        StartSlide(startScreenPoint, endScreenPoint, time, true);
    }

    bool FingerShown() const override {
        const Node* f = finger.get();
        return f && f->activeSelf();
    }
    FingerGuideMethod ShownMethod() const override {
        return FingerShown() ? method_ : FingerGuideMethod::None;
    }
    Vector2 FingerScreenPoint() const override {
        const Node* f = finger.get();
        return f ? ScreenOf(f->transform->localPosition) : Vector2::zero();
    }
    Vector2 StartScreenPoint() const override { return ScreenOf(start_); }
    Vector2 EndScreenPoint() const override { return ScreenOf(end_); }
    bool LeadingIn() const override { return FingerShown() && leadingIn_; }

    GuideInfo<T>* guideInfo;
    Ref<RectTransform> parent;
    Ref<Node> finger;
    T currentType{}; // the step shown; the value 0 when none
    RoutineHandle moveRoutine;

private:
    void StartAction(const GuideData<T>& data) {
        const T step = data.GuideType;
        switch (data.GuideMethod) {
        case FingerGuideMethod::GuidePress:
            if (IGuidePressInterface<T>* press = data.GuideInterface->AsPressInterface()) {
                FingerGuidePress(press->GetStartPos(step));
                return;
            }
            break;
        case FingerGuideMethod::GuideMove:
        case FingerGuideMethod::GuideMoveRepeating:
            if (IGuideMoveInterface<T>* move = data.GuideInterface->AsMoveInterface()) {
                Vector3 a, b;
                float time = 0.0f;
                move->GetMoveInfo(step, a, b, time);
                if (data.GuideMethod == FingerGuideMethod::GuideMove)
                    FingerGuideMove(a, b, time);
                else
                    FingerGuideMoveRepeating(a, b, time);
                return;
            }
            break;
        case FingerGuideMethod::None:
            HideFinger();
            return;
        }
        ErrLog("the part registered for " + EnumName(step) + " cannot answer a " + EnumName(data.GuideMethod));
        HideFinger();
    }

    void StartSlide(Vector3 a, Vector3 b, float time, bool backAndForth) {
        StopMove();
        method_ = backAndForth ? FingerGuideMethod::GuideMoveRepeating : FingerGuideMethod::GuideMove;
        ShowAtCentre();
        Vector2 from, to;
        if (!Map(a, from) || !Map(b, to)) return;
        start_ = from;
        end_ = to;
        Place(from);
        const Vector3 A(from.x, from.y, 0.0f), B(to.x, to.y, 0.0f);
        // A pass that takes no time would divide by zero; it takes one frame instead.
        const float speed = (A - B).magnitude() / std::max(time, 1e-3f);
        moveRoutine = CoDelegator::Coroutine(Slide(Ref<Node>(finger.get()), A, B, speed, backAndForth),
                                             backAndForth ? "FingerMovingRepeating" : "FingerMoving");
    }

    // One-way (FingerMoving): toward B, then back at A, again and again.
    // Back and forth (FingerMovingRepeating): the target flips between B and
    // A each time the finger reaches it. Each frame the finger moves by
    // speed x frame time and lands exactly on the target when that is closer.
    static Routine Slide(Ref<Node> fingerNode, Vector3 A, Vector3 B, float speed, bool backAndForth) {
        Vector3 target = B;
        while (true) {
            co_await NextFrame();
            Node* f = fingerNode.get();
            if (!f) co_return;
            Vector3 p = f->transform->localPosition;
            if ((p - target).sqrMagnitude() < 1e-10f) {
                if (backAndForth) {
                    target = target == B ? A : B;
                } else {
                    f->transform->localPosition = A;
                    continue;
                }
            }
            f->transform->localPosition = Vector3::MoveTowards(p, target, speed * Time::deltaTime);
        }
    }

    void HideFinger() {
        StopMove();
        if (Node* f = finger.get(); f && f->activeSelf()) f->SetActive(false);
    }
    void StopMove() {
        if (!moveRoutine) return;
        if (CoDelegator* runner = CoDelegator::Current()) runner->StopRoutine(moveRoutine);
        moveRoutine = {};
    }
    void ShowAtCentre() {
        start_ = end_ = Vector2::zero();
        if (Node* f = finger.get()) {
            if (!f->activeSelf()) f->SetActive(true);
            Place(Vector2::zero());
        }
    }
    void Place(Vector2 local) {
        Node* f = finger.get();
        if (!f) return;
        // A copy fresh from the pool has never been laid out, and its first
        // layout would put it back at its anchored position: lay it out first,
        // so the move below is the one that counts.
        if (fingerRect_.get()) fingerRect_->ForceUpdate();
        f->transform->localPosition = Vector3(local.x, local.y, 0.0f);
        // The hand reaches to the right of its tip; near the right edge it
        // would leave the screen, so there it points from the left.
        const RectTransform* p = parent.get();
        const bool mirrored = p && local.x > p->rect().xMax() - HandReach;
        f->transform->localScale = Vector3(mirrored ? -FingerScale : FingerScale, FingerScale, FingerScale);
    }
    bool Map(Vector3 screenPoint, Vector2& local) const {
        RectTransform* rect = parent.get();
        return rect && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                           rect, Vector2(screenPoint.x, screenPoint.y), nullptr, local);
    }
    Vector2 ScreenOf(Vector2 local) const { return ScreenOf(Vector3(local.x, local.y, 0.0f)); }
    Vector2 ScreenOf(Vector3 local) const {
        RectTransform* rect = parent.get();
        if (!rect) return Vector2::zero();
        return RectTransformUtility::WorldToScreenPoint(nullptr,
                                                        rect->ResolvedLocalToWorld().MultiplyPoint3x4(local));
    }

    Ref<RectTransform> fingerRect_; // the finger's own rectangle (a UI template)
    FingerGuideMethod method_ = FingerGuideMethod::None;
    bool leadingIn_ = false; // the finger shows the step's lead-in
    Vector2 start_, end_; // the mapped start and end, in the parent's rectangle
};
