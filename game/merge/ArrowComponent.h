#pragma once
// An arrow model of the merge board (also used on the hero slots and as a
// display copy): a pooled model of one level (its record's ID) that stands at
// a home position, slides back to it when dropped, carries a floating level
// label, and can be highlighted while another arrow is dragged.
//
// The label comes from the arrow table's label pool when the model is first
// placed and goes back to it when the pool takes the model back; a returned
// model keeps nothing of its last use.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/config/ArrowConfigInfo.h"
#include "game/merge/ShowType.h"
#include "game/pool/BaseConfigPool.h"

class MeshRenderer;
class Node;
class Text;

class ArrowComponent : public BaseConfigPool<ArrowConfigInfo> {
public:
    static constexpr float MoveTime = 0.1f; // seconds of a slide

    Ref<Node> lbParent;                 // where the label floats (set on the template)
    Ref<Node> lb_level;                 // the label node, from the label pool, or none
    Ref<Text> lb_text;                  // the first text under the label
    Vector3 initPos;                    // home position (world)
    Vector3 initScale = Vector3::one(); // home scale (local)
    ShowType type = ShowType::Normal;
    Ref<MeshRenderer> meshRenderer;

    // The arrow level (the record's ID), 0 before the pool has set a record.
    int Level() const { return ConfigInfo() ? ConfigInfo()->ID : 0; }

    void Awake() override;
    void Update() override;

    // Sets the home and the label. Without animation the model goes home at
    // once; with it nothing moves yet (the caller starts the slide).
    void SetInitPos(Vector3 initPos, Vector3 localScale, bool ShowAnimation);
    // Slides home (the label turns white).
    void RefreshItemPos();
    // Slides to another position (an automatic merge).
    void MoveComplexPos(Vector3 endPos);
    // The label turns green while an arrow of at least this level is dragged.
    void ShowChangEffect(int arrowID);
    void HideChangEffect();
    void SetState(ShowType value) { type = value; }
    // The pool takes the model back: scale 1, routines stopped, label returned.
    void RecycleNode() override;

private:
    Routine MoveBackAnimation(Vector3 endPos);
    void SetLabelColor(Color color);
    RoutineHandle moveRoutine;
};
