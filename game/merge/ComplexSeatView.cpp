/*
 * Keeps the arrow model at a seat's anchor in step with the level held in the seat's persisted
 * record. Operations that change the level write the record first, then CreateArrow swaps the old
 * model for a pooled one of the new level. ExchangeItem works the other way round: it takes over
 * an existing model and writes that model's level to the record.
 */
#include "game/merge/ComplexSeatView.h"

#include "game/config/ArrowConfig.h"
#include "game/config/ConfigManager.h"
#include "game/merge/ArrowComponent.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/WorldManager.h"

namespace {
ClientInfo* Base() {
    return WorldManager::Instance()->GetClientInfo();
}
ArrowConfig* Arrows() {
    return ConfigManager::GetConfig<ArrowConfig>();
}
} // namespace

ComplexSeatView::ComplexSeatView(ComplexSeatInfo* seat_) : seat(seat_) {
    logName = "ComplexSeatInfo";
}

int ComplexSeatView::PosID() const {
    return seat ? seat->PosID() : -1;
}
int ComplexSeatView::ArrowLevel() const {
    return seat ? seat->ArrowLevel() : 0;
}

Vector3 ComplexSeatView::ArrowInitPos() const {
    return obj ? obj->transform->position() : Vector3::zero();
}

void ComplexSeatView::RecycleModel() {
    if (::ArrowComponent* model = ArrowComponent.get()) {
        if (ArrowConfig* table = Arrows()) table->RecycleNode(model);
    }
    ArrowComponent = nullptr;
}

void ComplexSeatView::CreateArrow() {
    // Runs before the level check, so a seat whose level fell to 0 still gives its model back.
    RecycleModel();
    int level = ArrowLevel();
    if (level <= 0) return;
    ArrowConfig* table = Arrows();
    if (!table) return;
    ::ArrowComponent* model = table->GetNode(nullptr, level);
    if (!model) return;
    ArrowComponent = model;
    model->SetInitPos(ArrowInitPos(), Vector3::one(), false);
}

void ComplexSeatView::AddArrow(int id) {
    if (!IsNullPos() || !seat) return;
    seat->AddArrow(id);
    CreateArrow();
}

::ArrowComponent* ComplexSeatView::ExchangeItem(::ArrowComponent* exchangeComponent) {
    ::ArrowComponent* previous = ArrowComponent.get();
    ArrowComponent = exchangeComponent;
    if (exchangeComponent) {
        // Taking a level 3 model writes 3, whatever the seat held before.
        if (seat) seat->posItemLevelData->SetValue(exchangeComponent->Level());
        exchangeComponent->SetInitPos(ArrowInitPos(), Vector3::one(), true);
        exchangeComponent->RefreshItemPos();
    } else if (seat) {
        seat->posItemLevelData->SetValue(0);
    }
    return previous;
}

bool ComplexSeatView::LevelUpArrow() {
    if (IsNullPos() || !seat) return false;
    int next = ArrowLevel() + 1;
    if (next > ArrowMaxLevel) return false;
    ClientInfo* base = Base();
    // Read before the write, so the new level cannot count towards it. With a best of 4, raising 4
    // to 5 runs the unlock pass; with a best of 7 it does not.
    int before = base ? base->GetMaxLevelArrowID() : 0;
    seat->posItemLevelData->SetValue(next);
    CreateArrow();
    if (base && next > before) base->CheckHeroUnlock();
    return true;
}

void ComplexSeatView::CheckArrow() {
    ClientInfo* base = Base();
    if (!base || !seat || IsNullPos()) return;
    int generate = base->GenerateArrowInfo->Level();
    // With a creation level of 5, a level 2 arrow jumps straight to 5, while 5 or higher stays.
    if (ArrowLevel() >= generate) return;
    seat->posItemLevelData->SetValue(generate);
    CreateArrow();
}

void ComplexSeatView::ClearItem() {
    if (seat) seat->ClearItem();
    RecycleModel();
}

// As the level is kept, a later SyncModel finds no model for it and builds one again.
void ComplexSeatView::HideWorldInfo() {
    RecycleModel();
}

void ComplexSeatView::ShowCanComplex() {
    if (::ArrowComponent* model = ArrowComponent.get())
        model->transform->localScale = Vector3(1.2f, 1.2f, 1.2f);
}

void ComplexSeatView::ShowNormal() {
    if (::ArrowComponent* model = ArrowComponent.get()) model->transform->localScale = Vector3::one();
}

bool ComplexSeatView::SyncModel() {
    ::ArrowComponent* model = ArrowComponent.get();
    if (model && !model->node->activeSelf()) {
        // Dropped without recycling; otherwise CreateArrow would return the same model twice.
        ArrowComponent = nullptr; // its pool took it back
        model = nullptr;
    }
    int level = ArrowLevel();
    if (level > 0 ? (model && model->Level() == level) : !model) return false;
    CreateArrow();
    return true;
}
