#pragma once
// The floating number over a hit monster, a pooled node of the node pool
// manager (kind TextAnimation). ShowMove places it, faces it to the main
// camera and starts its animation: MoveNode grows from nothing to full size
// over 0.2 s, then rises one unit while the text fades out over 0.7 s (out
// sine), and the node goes back to its pool. The caller sets the text first.
//
// Numbers that start close together would stack into one unreadable block
// (a full wave hitting at the wall's end). Spread(p) gives a start point for
// a number meant for p: the n-th number started within StackTime near the
// same spot is raised n x StackStep and set off to alternate sides, so they
// read one above the other. The rampart's own damage is shown with
// ShowRampartMove, in RampartColor, so it never reads as a hit on a monster.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "game/battle/DamageType.h"
#include "game/pool/AbstractPool.h"

class Text;

class TextComponent : public AbstractPool {
public:
    static constexpr float GrowTime = 0.2f;
    static constexpr float RiseTime = 0.7f;

    Ref<Text> lb;       // found among the descendants when created
    Ref<Node> MoveNode; // the child that grows and rises
    Color NormalColor = Color::white();
    Color CriticalColor = Color(1.0f, 0.85f, 0.1f, 1.0f);
    Color RecoverColor = Color(0.3f, 1.0f, 0.4f, 1.0f);
    Color RampartColor = Color(1.0f, 0.27f, 0.2f, 1.0f);

    static constexpr float StackTime = 0.45f;   // seconds a start point keeps others away
    static constexpr float StackRadius = 0.6f;  // start points closer than this overlap
    static constexpr float StackStep = 0.4f;    // how much higher each overlapping number starts
    static constexpr float StackSide = 0.35f;   // and how far to the side, alternating

    void Awake() override;

    // Puts the number at `endPos` in the colour of `type` and starts it.
    void ShowMove(Vector3 endPos, DamageType type);
    // The rampart's damage: as ShowMove, in RampartColor.
    void ShowRampartMove(Vector3 endPos);
    // Where a number meant for `endPos` starts (see above); remembers it.
    static Vector3 Spread(Vector3 endPos);
    Color GetColorByType(DamageType type) const;

    void RecycleNode() override { StopAllRoutines(); }
    void ReuseNode() override {}

private:
    void Start(Vector3 endPos, Color color);
    Routine ShowMoveAnimation();
};
