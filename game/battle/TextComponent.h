#pragma once
// The floating number over a hit monster, a pooled node of the node pool
// manager (kind TextAnimation). ShowMove places it, faces it to the main
// camera and starts its animation: MoveNode grows from nothing to full size
// over 0.2 s, then rises one unit while the text fades out over 0.7 s (out
// sine), and the node goes back to its pool. The caller sets the text first.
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

    void Awake() override;

    // Puts the number at `endPos` in the colour of `type` and starts it.
    void ShowMove(Vector3 endPos, DamageType type);
    Color GetColorByType(DamageType type) const;

    void RecycleNode() override { StopAllRoutines(); }
    void ReuseNode() override {}

private:
    Routine ShowMoveAnimation();
};
