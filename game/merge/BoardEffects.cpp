/*
 * Draws the board's reactions from three kinds of state that Update advances every frame: pops
 * that scale an arrow, lights over cells and hero slots, and pooled bursts. The board's calls
 * start these, and Update and UpdateHint animate them and free what has finished. Every change to
 * a light's state is shown through UpdateLight, which picks one source when several are set. A pop
 * and the idle hint both write the scale of the same node, so the hint yields wherever Popping
 * finds a pop running. Without Setup there are no lights and no bursts.
 */
#include "game/merge/BoardEffects.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/anim/BuiltInCurve.h"
#include "game/merge/ArrowComponent.h"
#include "game/merge/BoardBurst.h"
#include "game/merge/ComplexControl.h"
#include "game/merge/ComplexSeatView.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/UIPlayHero_Child.h"
#include "game/world/HeroInfo.h"

REGISTER_COMPONENT(BoardEffects);

namespace {
constexpr const char* kLightPath = "UI/Board/DropGlow";
constexpr const char* kBurstPath = "UI/Board/BoardBurst";
constexpr int kBurstCopies = 4;
// Bursts stand this far in front of the arrows (towards the board camera).
constexpr float kBurstLift = 3.0f;
} // namespace

DropHint BoardEffects::SeatHint(int draggedLevel, int seatLevel, bool isDraggedSeat) {
    // A missing or empty seat gives level 0, and a top-level arrow cannot merge, so neither lights
    // a cell: 5 over 5 is a merge, 20 over 20 is nothing.
    if (isDraggedSeat || draggedLevel <= 0 || draggedLevel >= ArrowMaxLevel) return DropHint::None;
    return seatLevel == draggedLevel ? DropHint::Merge : DropHint::None;
}

DropHint BoardEffects::HeroHint(int draggedLevel, bool heroUnlocked, int heroArrow) {
    if (!heroUnlocked || draggedLevel <= 0) return DropHint::None;
    // Equal levels are settled first, so a top-level arrow over a top-level hero stays dark. A
    // hero without an arrow counts as level 0 and lights as an upgrade for any dragged arrow.
    if (heroArrow == draggedLevel) return draggedLevel < ArrowMaxLevel ? DropHint::Merge : DropHint::None;
    return heroArrow < draggedLevel ? DropHint::Upgrade : DropHint::None;
}

bool BoardEffects::FindHintPair(const std::vector<int>& levels, int& first, int& second) {
    const int n = static_cast<int>(levels.size());
    // Only a is tested against the level limits; b has the same level whenever the last test
    // passes.
    auto pairs = [&](int a, int b) {
        return a < n && b < n && levels[a] > 0 && levels[a] < ArrowMaxLevel && levels[a] == levels[b];
    };
    // The last seat of a row is skipped because its next index starts the row below: with six to a
    // row, 5 and 6 are neighbours in the list but not on the board.
    for (int i = 0; i + 1 < n; ++i)
        if ((i + 1) % SeatsPerRow != 0 && pairs(i, i + 1)) {
            first = i;
            second = i + 1;
            return true;
        }
    // Adding a whole row gives the seat straight below, so seat 2 is compared with seat 8.
    for (int i = 0; i + SeatsPerRow < n; ++i)
        if (pairs(i, i + SeatsPerRow)) {
            first = i;
            second = i + SeatsPerRow;
            return true;
        }
    return false;
}

void BoardEffects::Setup(ComplexControl* board) {
    board_ = board;
    if (!board) return;
    Node* light = Resources::Load<Node>(kLightPath);
    // Returns a Light even when the prefab or the parent is missing, so the lists keep one entry
    // per cell and slot and an index means the same here as on the board. UpdateLight skips an
    // entry without an image.
    auto makeLight = [&](Node* parent) {
        Light l;
        if (light && parent) {
            Node* copy = Instantiate(light, parent->transform, false);
            copy->SetActive(false);
            l.image = copy->GetComponent<Image>();
        }
        return l;
    };
    seatLights.clear();
    if (board->hecheng)
        for (int i = 0; i < board->hecheng->childCount(); ++i)
            seatLights.push_back(makeLight(board->hecheng->GetChild(i)->node));
    heroLights.clear();
    for (auto& slot : board->HeroChildList)
        heroLights.push_back(makeLight(slot ? slot->node : nullptr));
    if (!burstPool) {
        if (Node* burst = Resources::Load<Node>(kBurstPath)) {
            Transform* parent = board->ArrowParent ? board->ArrowParent->transform : transform;
            burstPool = BasePoolComponent::Init(burst, parent, transform, kBurstCopies);
        }
    }
    // -1 matches no seat's level, so the first UpdateHint counts as a change and the idle time
    // starts from there.
    hintLevels.assign(board->Seats().size(), -1);
}

// Lit means the image is switched on, whether by a drag, a flash or the hint.
bool BoardEffects::SeatLit(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(seatLights.size())) return false;
    const Image* image = seatLights[seat].image.get();
    return image && image->node->activeSelf();
}

bool BoardEffects::HeroLit(int hero) const {
    if (hero < 0 || hero >= static_cast<int>(heroLights.size())) return false;
    const Image* image = heroLights[hero].image.get();
    return image && image->node->activeSelf();
}

void BoardEffects::StartPop(ArrowComponent* model, float from) {
    if (!model || !model->pop) return;
    Pop* slot = nullptr;
    // A model may hold only one slot, or two pops would write its scale in the same frame. So its
    // own slot is looked for first, and a free one only after that.
    for (Pop& p : pops)
        if (p.model.get() == model) slot = &p; // a new pop replaces the running one
    if (!slot)
        for (Pop& p : pops)
            if (!p.model) {
                slot = &p;
                break;
            }
    if (!slot) slot = &pops[0]; // more than MaxPops at once: the oldest gives way
    // The arrow that loses its slot is no longer animated, so it is put back to full size here or
    // it would stay at its half-finished scale.
    if (slot->model && slot->model.get() != model && slot->model->pop)
        slot->model->pop->transform->localScale = Vector3::one();
    *slot = Pop{model, 0.0f, from};
    // Set at once, so the arrow shows its starting size even before the next Update.
    model->pop->transform->localScale = Vector3(from, from, from);
}

Vector3 BoardEffects::BurstPoint(Vector3 anchorWorld) const {
    Node* parent = board_ ? board_->ArrowParent.get() : nullptr;
    if (!parent) return anchorWorld;
    // Going against the parent's forward axis brings the burst closer to the camera without moving
    // it sideways.
    return anchorWorld - parent->transform->forward() * kBurstLift;
}

void BoardEffects::Burst(ArrowComponent* model, Vector3 world, float size) {
    BasePoolComponent* pool = burstPool.get();
    if (!pool) return;
    // The oldest burst gives way when all are out.
    Ref<BoardBurst>& place = bursts[nextBurst];
    // The table is used as a ring: after index 7 comes 0, so the slot about to be filled is the
    // one that was filled longest ago.
    nextBurst = (nextBurst + 1) % bursts.size();
    if (place) {
        pool->RecycleNode(place->node);
        // Emptied before asking the pool, because GetNode may give nothing, and the slot must not
        // keep a burst that has already gone back.
        place = nullptr;
    }
    BoardBurst* burst = pool->GetNode<BoardBurst>();
    if (!burst) return;
    burst->transform->SetPosition(BurstPoint(world));
    burst->Play(model ? model->badgeColor : Color::white(), size);
    place = burst;
}

void BoardEffects::Flash(Light& light, Color color) {
    // Starts the countdown only; Update lowers it and UpdateLight works out the brightness from
    // what is left.
    light.flash = FlashTime;
    light.flashColor = color;
    if (Image* image = light.image.get()) image->node->SetActive(true);
}

void BoardEffects::Merge(ArrowComponent* model, int seatIndex) {
    StopHint();
    StartPop(model, MergePopScale);
    const ComplexSeatView* seat = board_ ? board_->Seat(seatIndex) : nullptr;
    // The burst starts from the seat's resting place when the seat is known, and from the model's
    // present position otherwise.
    if (model) Burst(model, seat ? seat->ArrowInitPos() : model->transform->position(), 1.0f);
    if (seatIndex >= 0 && seatIndex < static_cast<int>(seatLights.size()))
        Flash(seatLights[seatIndex], MergeColor());
}

void BoardEffects::MergeIntoHero(ArrowComponent* model, int heroIndex) {
    StartPop(model, MergePopScale);
    if (model) Burst(model, model->initPos, 0.8f);
    if (heroIndex >= 0 && heroIndex < static_cast<int>(heroLights.size()))
        Flash(heroLights[heroIndex], MergeColor());
}

void BoardEffects::Appear(ArrowComponent* model) {
    StartPop(model, AppearPopScale);
    if (model) Burst(model, model->initPos, 0.5f);
}

void BoardEffects::Arm(ArrowComponent* model, int heroIndex) {
    StartPop(model, ArmPopScale);
    if (model) Burst(model, model->initPos, 0.7f);
    if (heroIndex >= 0 && heroIndex < static_cast<int>(heroLights.size()))
        Flash(heroLights[heroIndex], UpgradeColor());
}

void BoardEffects::ShowDropTargets(int draggedSeat) {
    dragging = true;
    // Restarting the time puts the pulse at its peak, which matches the full brightness given to
    // the lights at the end of this method.
    lightTime = 0.0f;
    StopHint();
    idle = 0.0f;
    if (!board_) return;
    const ComplexSeatView* dragged = board_->Seat(draggedSeat);
    // Without a dragged seat the level is 0, and SeatHint and HeroHint then answer None for every
    // target.
    const int level = dragged ? dragged->ArrowLevel() : 0;
    for (int i = 0; i < static_cast<int>(seatLights.size()); ++i) {
        const ComplexSeatView* seat = board_->Seat(i);
        seatLights[i].hint = SeatHint(level, seat ? seat->ArrowLevel() : 0, i == draggedSeat);
    }
    for (int i = 0; i < static_cast<int>(heroLights.size()); ++i) {
        // Indexing without a check relies on Setup having made one light per entry of
        // HeroChildList, so that list must not shrink afterwards.
        const UIPlayHero_Child* slot = board_->HeroChildList[i].get();
        const HeroInfo* hero = slot ? slot->heroInfo : nullptr;
        heroLights[i].hint = hero ? HeroHint(level, hero->IsUnlock(), hero->ArrowID()) : DropHint::None;
    }
    for (Light& light : seatLights)
        UpdateLight(light, 1.0f);
    for (Light& light : heroLights)
        UpdateLight(light, 1.0f);
}

// Only the drag's hint is cleared. A flash still running keeps its light on, since UpdateLight
// puts flashes first.
void BoardEffects::HideDropTargets() {
    dragging = false;
    idle = 0.0f;
    for (Light& light : seatLights) {
        light.hint = DropHint::None;
        UpdateLight(light, 1.0f);
    }
    for (Light& light : heroLights) {
        light.hint = DropHint::None;
        UpdateLight(light, 1.0f);
    }
}

// The order of the branches is the priority: flash, then drag, then idle hint. With none of them
// set, the image is switched off and its colour left as it was.
void BoardEffects::UpdateLight(Light& light, float pulse) {
    Image* image = light.image.get();
    if (!image) return;
    Color color;
    bool on = false;
    if (light.flash > 0.0f) {
        // A flash stays bright, then fades out, over any other light.
        const float k = 1.0f - light.flash / FlashTime;
        color = light.flashColor;
        // With 0.25 of the 0.5 seconds left k is 0.5 and the alpha still 0.75; the fall is
        // steepest at the end.
        color.a = 1.0f - k * k;
        on = true;
    } else if (light.hint != DropHint::None) {
        color = light.hint == DropHint::Merge ? MergeColor() : UpgradeColor();
        color.a = 0.55f + 0.45f * pulse;
        on = true;
    } else if (light.hintGlow >= 0.0f) {
        color = MergeColor();
        // The hint glows between 0.15 and 0.6, below the full brightness that a drag's light
        // reaches.
        color.a = 0.15f + 0.45f * light.hintGlow;
        on = true;
    }
    if (on) image->color = color;
    if (image->node->activeSelf() != on) image->node->SetActive(on);
}

// Expects a real model: a null one would match any empty slot.
bool BoardEffects::Popping(const ArrowComponent* model) const {
    for (const Pop& p : pops)
        if (p.model.get() == model) return true;
    return false;
}

// May be called with no hint running: both indices are then -1, and the seat lookups and light
// range checks skip them.
void BoardEffects::StopHint() {
    if (board_)
        for (int index : {hintFirst, hintSecond})
            if (const ComplexSeatView* seat = board_->Seat(index))
                if (ArrowComponent* model = seat->ArrowComponent.get(); model && model->pop && !Popping(model))
                    model->pop->transform->localScale = Vector3::one();
    for (int index : {hintFirst, hintSecond})
        if (index >= 0 && index < static_cast<int>(seatLights.size())) {
            seatLights[index].hintGlow = -1.0f;
            UpdateLight(seatLights[index], 1.0f);
        }
    hintFirst = hintSecond = -1;
    hintTime = 0.0f;
}

void BoardEffects::UpdateHint(float dt) {
    if (!board_) return;
    const auto& seats = board_->Seats();
    if (hintLevels.size() != seats.size()) hintLevels.assign(seats.size(), -1);
    bool changed = false;
    for (size_t i = 0; i < seats.size(); ++i) {
        const int level = seats[i]->ArrowLevel();
        // Every level is compared and stored even after the first difference, so one change is
        // reported once and not again on the next frame.
        if (hintLevels[i] != level) {
            hintLevels[i] = level;
            changed = true;
        }
    }
    // Any change of level or a drag restarts the wait, and a pair already pulsing is put back to
    // rest.
    if (changed || dragging) {
        idle = 0.0f;
        if (hintFirst >= 0) StopHint();
        return;
    }
    idle += dt;
    if (idle < HintIdleSeconds) return;
    if (hintFirst < 0) {
        int first = -1, second = -1;
        // Without a pair idle keeps growing, so the search is repeated each frame until a level
        // changes.
        if (!FindHintPair(hintLevels, first, second)) return;
        hintFirst = first;
        hintSecond = second;
        hintTime = 0.0f;
    }
    hintTime += dt;
    const float phase = hintTime / HintPeriod;
    // Starts at 0, so the arrows leave their normal size smoothly; after 0.6 of the 1.2 seconds
    // the wave is 1 and the scale 1.08.
    const float wave = 0.5f - 0.5f * Mathf::Cos(phase * 2.0f * Mathf::PI);
    const float s = 1.0f + HintScale * wave;
    for (int index : {hintFirst, hintSecond}) {
        if (const ComplexSeatView* seat = board_->Seat(index))
            if (ArrowComponent* model = seat->ArrowComponent.get(); model && model->pop && !Popping(model))
                model->pop->transform->localScale = Vector3(s, s, s);
        if (index >= 0 && index < static_cast<int>(seatLights.size())) {
            seatLights[index].hintGlow = wave;
            UpdateLight(seatLights[index], 1.0f);
        }
    }
}

void BoardEffects::Update() {
    const float dt = Time::deltaTime;
    const ICurve& back = BuiltInCurve::GetCurve(EaseCurve::OutBack);
    for (Pop& p : pops) {
        ArrowComponent* model = p.model.get();
        if (!model) continue;
        Node* pop = model->pop.get();
        if (!pop || !model->node->activeSelf()) { // taken back by its pool
            p = Pop{};
            continue;
        }
        p.t += dt;
        const float k = Mathf::Clamp01(p.t / PopTime);
        // Blends from the starting scale to 1: from 1.45, a curve value of 0.5 gives 1.225. A
        // curve value above 1 carries the arrow past its final size before it settles.
        const float s = p.from + (1.0f - p.from) * back.Evaluate(k);
        pop->transform->localScale = Vector3(s, s, s);
        if (k >= 1.0f) {
            pop->transform->localScale = Vector3::one();
            p = Pop{};
        }
    }
    if (BasePoolComponent* pool = burstPool.get())
        for (auto& burst : bursts)
            if (burst && burst->Done()) {
                pool->RecycleNode(burst->node);
                // Cleared together with the return to the pool; otherwise Burst would later hand
                // back a node that may already be in use again.
                burst = nullptr;
            }
    lightTime += dt;
    const float pulse = 0.5f + 0.5f * Mathf::Cos(lightTime / LightPeriod * 2.0f * Mathf::PI);
    for (Light& light : seatLights) {
        if (light.flash > 0.0f) light.flash = Mathf::Max(0.0f, light.flash - dt);
        // The test for an active image gives a light one more UpdateLight after its flash has run
        // down to 0, and that call switches it off.
        if (light.flash > 0.0f || light.hint != DropHint::None || (light.image && light.image->node->activeSelf()))
            UpdateLight(light, pulse);
    }
    for (Light& light : heroLights) {
        if (light.flash > 0.0f) light.flash = Mathf::Max(0.0f, light.flash - dt);
        if (light.flash > 0.0f || light.hint != DropHint::None || (light.image && light.image->node->activeSelf()))
            UpdateLight(light, pulse);
    }
    // Comes after the pops, so an arrow whose pop ended this frame can take the hint's scale at
    // once.
    UpdateHint(dt);
}

// Arrows caught in a pop or a hint go back to full size here, as nothing would finish the movement
// while this component is off. Pops are emptied before StopHint, so Popping no longer holds it
// back from any arrow.
void BoardEffects::OnDisable() {
    BaseMonBehaviour::OnDisable();
    for (Pop& p : pops) {
        if (p.model && p.model->pop) p.model->pop->transform->localScale = Vector3::one();
        p = Pop{};
    }
    StopHint();
}
