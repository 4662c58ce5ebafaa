/*
 * Keeps a seat's arrow level in one saved integer keyed by the seat number, so filling and
 * clearing the seat are both writes to that value.
 */
#include "game/world/ComplexSeatInfo.h"

#include "engine/core/Format.h"
#include "game/world/ClientInfo.h"

ComplexSeatInfo::ComplexSeatInfo(int posID)
    : posItemLevelData(
          std::make_unique<SaveIntData>(Format("LimitComplex_PosInfo_{0}_posItemLevel", posID), 0,
                                        SaveRange<int>{0, ClientInfo::ArrowMaxLevel})),
      posID_(posID) {}

void ComplexSeatInfo::AddArrow(int id) {
    if (!IsNullPos()) return;
    posItemLevelData->SetValue(id);
}

void ComplexSeatInfo::ClearItem() {
    posItemLevelData->SetValue(0);
}
