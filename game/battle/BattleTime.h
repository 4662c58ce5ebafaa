#pragma once
// The battle's own step. While a window that dims the field is shown (the
// new-arrow window, the upgrade panels, the hero window ...), the battle
// stands still: monsters do not walk or strike, heroes do not shoot, arrows
// hang in the air and the wave's timers wait, so a popup never costs the
// player the wave. Everything else (the HUD's flying coins, the windows'
// own effects, the board, the routines) keeps the game's time.
class Animator;

class BattleTime {
public:
    // Whether the battle is held by a window over the field.
    static bool IsHeld();
    // Time::deltaTime, or 0 while the battle is held.
    static float DeltaTime();
    // For a fighter's update: while held, stops `animator` (keeping its speed
    // in `savedSpeed`) and returns true, so the update does nothing; once
    // released, gives the animator its speed back and returns false.
    // `savedSpeed` starts below 0 (nothing kept).
    static bool Hold(Animator* animator, float& savedSpeed);
};
