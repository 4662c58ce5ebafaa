#pragma once
// The tutorial's finger window over the battle screen. The HUD shows it in
// the first world and hands it the main, merge and touch guides; for each
// it shows a finger while the guide's step may be shown (GuideEffect). It is
// a screen overlay above the HUD and below the panels, so an open panel
// covers the finger that points at the screen beneath it.
#include "game/ui/GuideWindow.h"

#include <string>

class UIGuide : public GuideWindow {
public:
    static std::string getPath() { return "UI/UIGuide"; }
};
