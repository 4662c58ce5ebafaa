#pragma once
// The merge board's answers to the player, all of them for the eye only
// (nothing here changes a level, a seat, a timer or a random draw):
//
//   merge     the new arrow pops (grows past its size and settles), a burst in
//             its band colour flies from it and its cell flashes gold
//   create    the new arrow grows in with a little puff
//   arm       a hero's new arrow pops, bursts, and the hero's slot flashes
//   drag      the cells and hero slots where a drop would make something
//             better light up: gold for a merge, green for a hero whose arrow
//             would rise; the lights pulse until the drop
//   hint      two equal arrows side by side (in a row or a column) that sit
//             untouched for HintIdleSeconds pulse gently, and their cells
//             glow softly with them, until something changes on the board or
//             the player touches it
//
// Pops and the hint scale an arrow's `pop` node, never the model itself
// (whose scale belongs to the seat's highlight and slides). Bursts come from
// a pool and go back once their particles have died; pops, flashes and
// bursts live in fixed tables, so a frame allocates nothing and searches
// nothing. The board owns one BoardEffects on its node and calls it.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/core/BaseMonBehaviour.h"

#include <array>
#include <vector>

class ArrowComponent;
class BasePoolComponent;
class BoardBurst;
class ComplexControl;
class Image;

// What a drop of the dragged arrow would do to a target, as the lights show it.
enum class DropHint { None, Merge, Upgrade };

class BoardEffects : public BaseMonBehaviour {
public:
    static constexpr float PopTime = 0.3f;          // seconds a pop takes to settle
    static constexpr float MergePopScale = 1.45f;   // a merged arrow starts this big
    static constexpr float ArmPopScale = 1.35f;     // a hero's new arrow starts this big
    static constexpr float AppearPopScale = 0.2f;   // a created arrow grows in from this
    static constexpr float FlashTime = 0.5f;        // a cell's or slot's flash
    static constexpr float HintIdleSeconds = 4.0f;  // untouched this long before the hint
    static constexpr float HintPeriod = 1.2f;       // seconds of one hint pulse
    static constexpr float HintScale = 0.08f;       // how much the hint grows an arrow
    static constexpr float LightPeriod = 0.8f;      // seconds of one pulse of the drop lights
    static constexpr int MaxPops = 24;
    static constexpr int MaxBursts = 8;
    static constexpr int SeatsPerRow = 6;
    static constexpr int ArrowMaxLevel = 20;

    static Color MergeColor() { return Color(1.0f, 0.82f, 0.2f, 1.0f); }
    static Color UpgradeColor() { return Color(0.45f, 1.0f, 0.35f, 1.0f); }

    // Which targets light for a drag of `draggedLevel`: an equal arrow below
    // the top level merges; an unlocked hero whose arrow is lower (or who has
    // none) rises. Moves and swaps are always possible and do not light.
    static DropHint SeatHint(int draggedLevel, int seatLevel, bool isDraggedSeat);
    static DropHint HeroHint(int draggedLevel, bool heroUnlocked, int heroArrow);
    // The first pair of equal neighbours (row neighbours, then column
    // neighbours, in seat order) of the twelve levels, below the top level;
    // false when there is none.
    static bool FindHintPair(const std::vector<int>& levels, int& first, int& second);

    // Made by the board on its first frame: a light over every cell and hero
    // slot, and the burst pool under the board camera's arrow parent.
    void Setup(ComplexControl* board);

    void Merge(ArrowComponent* model, int seatIndex);
    void MergeIntoHero(ArrowComponent* model, int heroIndex);
    void Appear(ArrowComponent* model);
    void Arm(ArrowComponent* model, int heroIndex);

    // The drag of seat `draggedSeat` begins: its targets light.
    void ShowDropTargets(int draggedSeat);
    // The drag ends: every light goes out.
    void HideDropTargets();

    void Update() override;
    void OnDisable() override;

    // What the tests (and the report) look at.
    bool SeatLit(int seat) const;
    bool HeroLit(int hero) const;
    BasePoolComponent* BurstPool() const { return burstPool.get(); }

private:
    struct Pop {
        Ref<ArrowComponent> model;
        float t = 0.0f;
        float from = 1.0f;
    };
    struct Light {
        Ref<Image> image;
        DropHint hint = DropHint::None; // lit for a drag
        float flash = 0.0f;             // seconds of flash left
        Color flashColor;
        float hintGlow = -1.0f;         // 0..1 while the merge hint pulses this cell, else < 0
    };

    void StartPop(ArrowComponent* model, float from);
    void Burst(ArrowComponent* model, Vector3 world, float size);
    void Flash(Light& light, Color color);
    void UpdateLight(Light& light, float pulse);
    void UpdateHint(float dt);
    void StopHint();
    bool Popping(const ArrowComponent* model) const;
    Vector3 BurstPoint(Vector3 anchorWorld) const;

    ComplexControl* board_ = nullptr; // the board that owns this component's node
    Ref<BasePoolComponent> burstPool;
    std::array<Pop, MaxPops> pops{};
    std::array<Ref<BoardBurst>, MaxBursts> bursts{};
    size_t nextBurst = 0;
    std::vector<Light> seatLights;
    std::vector<Light> heroLights;
    bool dragging = false;
    float lightTime = 0.0f;
    // The hint: the levels it last saw, how long they have sat untouched, and
    // the pair it pulses (-1: none).
    std::vector<int> hintLevels;
    float idle = 0.0f;
    float hintTime = 0.0f;
    int hintFirst = -1, hintSecond = -1;
};
