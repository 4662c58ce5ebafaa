#pragma once
// One of the twelve seats of the merge board: the level of the arrow it
// holds, persisted under "LimitComplex_PosInfo_{0}_posItemLevel" (0 = empty).
// This is the seat's record as the base uses it; the arrow model it shows,
// the merges and the board's highlights are added with the merge board.
#include "game/core/LogClass.h"
#include "game/save/SaveValues.h"

#include <memory>

class ComplexSeatInfo : public LogClass {
public:
    explicit ComplexSeatInfo(int posID);

    int PosID() const { return posID_; }
    int ArrowLevel() const { return posItemLevelData->Data(); }
    bool IsNullPos() const { return ArrowLevel() <= 0; }
    // Puts an arrow of level `id` on the seat when it is empty; a seat that
    // holds an arrow is left unchanged.
    void AddArrow(int id);
    // Empties the seat.
    void ClearItem();

    std::unique_ptr<SaveIntData> posItemLevelData;

private:
    int posID_;
};
