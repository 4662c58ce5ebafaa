#pragma once
// An arrow model of the merge board (also used on the hero slots and as a
// display copy): a pooled model of one level (its record's ID) that stands at
// a home position, slides back to it when dropped, carries a floating level
// label, and can be highlighted while another arrow is dragged.
//
// The label comes from the arrow table's label pool when the model is first
// placed and goes back to it when the pool takes the model back; a returned
// model keeps nothing of its last use. The label is a badge tinted with the
// template's band colour and sized for the number of digits; it gets its
// text, place and facing the moment it is taken, so no frame shows an arrow
// without its number.
//
// The model's parts hang under `pop`, a node that belongs to the board's
// effects alone (pops, pulses): the model's own scale is the seat's (merge
// highlight, slides), and the two never fight.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/config/ArrowConfigInfo.h"
#include "game/merge/ShowType.h"
#include "game/pool/BaseConfigPool.h"

#include <cstdint>
#include <string>

class Camera;
class MeshRenderer;
class Transform;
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
    Ref<Node> pop;                       // the parts' parent, scaled by the board's effects (template)
    Color badgeColor = Color::white();   // the badge's tint (template)
    static constexpr float BadgeWidthOneDigit = 104.0f;  // badge width in label units
    static constexpr float BadgeWidthTwoDigits = 146.0f;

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
    // Draws the label over every other label (the dragged arrow's badge
    // covers the one it passes over).
    void BringLabelToFront();

    // The badge's text for a level ("7", "20").
    static std::string BadgeText(int level);

private:
    Routine MoveBackAnimation(Vector3 endPos);
    void SetLabelColor(Color color);
    void PlaceLabel();
    RoutineHandle moveRoutine;
    Ref<Camera> labelCamera;
    const Transform* labelCameraParent = nullptr;
    // What the label was last placed from and where that put it: while all
    // of it is the same, placing it again would change nothing.
    struct LabelPlace {
        const Transform* label = nullptr;
        Vector3 at, forward;
        bool turned = false;
        uint64_t parentStamp = 0;
        Vector3 localPosition;
        Quaternion localRotation;
    };
    LabelPlace labelPlace_;
};
