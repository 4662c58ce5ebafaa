#pragma once
// The board half of a seat of the merge board: the arrow model the seat
// shows at its anchor while the board is shown, and the seat operations that
// change the level and the model together. The level itself is the seat's
// persisted record (ComplexSeatInfo, owned by the base); it is the truth, and
// the model is rebuilt from it whenever it changes (SyncModel also catches
// changes made to the record directly, such as a creation by the base).
//
// Invariant while the board is shown: a seat of level L > 0 shows one model
// of level L (at its anchor, except while it is dragged or sliding); an
// empty seat shows none.
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "game/core/LogClass.h"

class ArrowComponent;
class ComplexSeatInfo;

class ComplexSeatView : public LogClass {
public:
    static constexpr int ArrowMaxLevel = 20;

    explicit ComplexSeatView(ComplexSeatInfo* seat);

    ComplexSeatInfo* seat; // the persisted record (owned by the base, outlives the view)
    // The model shown, or none. The field bears its type's name, so the type
    // is written ::ArrowComponent inside this class.
    Ref<::ArrowComponent> ArrowComponent;
    Ref<Node> obj; // the seat's anchor, set by the merge board

    int PosID() const;
    int ArrowLevel() const;
    bool IsNullPos() const { return ArrowLevel() <= 0; }
    // The anchor's world position (the origin without an anchor).
    Vector3 ArrowInitPos() const;

    // Rebuilds the model from the level: the old one goes back to the pool;
    // an empty seat ends without a model.
    void CreateArrow();
    // An arrow of level `id` on an empty seat; an occupied seat is unchanged.
    void AddArrow(int id);
    // The seat takes `exchangeComponent` (none: the seat becomes empty), which
    // slides from where it stands to the anchor. Returns the previous model,
    // which stays in the scene for the caller to hand on.
    ::ArrowComponent* ExchangeItem(::ArrowComponent* exchangeComponent);
    // Raises the arrow by one level; false for an empty seat or beyond level
    // 20. A new highest level owned runs the base's unlock pass.
    bool LevelUpArrow();
    // Raises an arrow below the creation level to it.
    void CheckArrow();
    // Empties the seat; the model goes back to the pool.
    void ClearItem();
    // The model goes back to the pool; the level stays.
    void HideWorldInfo();
    // Merge highlight: scale 1.2, and back to 1.
    void ShowCanComplex();
    void ShowNormal();

    // Rebuilds the model when it no longer matches the level (a model taken
    // back by its pool counts as none). True when it rebuilt.
    bool SyncModel();

private:
    void RecycleModel();
};
