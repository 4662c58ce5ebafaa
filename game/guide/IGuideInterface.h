#pragma once
// What the tutorial asks the rest of the game, per step enumeration T.
//
// The parts that position the finger (the board, the HUD, the battle, the
// spin window) implement IGuideInterface and one or both of its press and
// move refinements, and register with a guide manager for the steps they
// answer. A tap step's interface must be a press interface, a drag step's a
// move interface; AsPressInterface / AsMoveInterface tell which it is without
// a type test. The refinements derive virtually, so one part can answer taps
// and drags of the same guide.
//
// A step may also have a lead-in (IGuideLeadInInterface): a tap that leads
// the player towards the step while the step's own part cannot point yet,
// such as the create button before two arrows can merge, or the wheel's
// button on the battle screen before the wheel is open. The step's own part
// always goes first.
//
// The owner of a guide (the world manager, the spin manager) implements
// IGuideChangeInfoInterface: whether a step is done by a polled condition,
// and whether the guide may move on to a step.
//
// Screen points are pixels with the origin at the bottom-left and z = 0.
#include "engine/math/Vector.h"

template <typename T> class IGuidePressInterface;
template <typename T> class IGuideMoveInterface;

template <typename T> class IGuideInterface {
public:
    virtual ~IGuideInterface() = default;
    // Whether the finger may be shown for the step now.
    virtual bool CanShowGuide(T guideType) const = 0;
    virtual IGuidePressInterface<T>* AsPressInterface() { return nullptr; }
    virtual IGuideMoveInterface<T>* AsMoveInterface() { return nullptr; }
};

template <typename T> class IGuidePressInterface : public virtual IGuideInterface<T> {
public:
    // The screen point to tap.
    virtual Vector3 GetStartPos(T guideType) const = 0;
    IGuidePressInterface<T>* AsPressInterface() override { return this; }
};

template <typename T> class IGuideMoveInterface : public virtual IGuideInterface<T> {
public:
    // The screen points of a drag and the seconds one pass of the finger takes.
    virtual void GetMoveInfo(T guideType, Vector3& startPos, Vector3& endPos, float& time) const = 0;
    IGuideMoveInterface<T>* AsMoveInterface() override { return this; }
};

template <typename T> class IGuideLeadInInterface {
public:
    virtual ~IGuideLeadInInterface() = default;
    // Whether the lead-in may be shown now (asked only while the step's own
    // part may not show its finger).
    virtual bool CanShowLeadIn(T guideType) const = 0;
    // The screen point to tap.
    virtual Vector3 GetLeadInPos(T guideType) const = 0;
};

template <typename T> class IGuideChangeInfoInterface {
public:
    virtual ~IGuideChangeInfoInterface() = default;
    // Whether the step is done by a condition the owner polls.
    virtual bool CheckGuideComplete(T guideType) const = 0;
    // Whether the guide may move on to `nextGuideType` once its step is done.
    virtual bool IsCanEnterNextGuideType(T nextGuideType) const = 0;
};
