#pragma once
// The new-arrow-level popup, shown whenever a new best arrow level is
// reached: the arrow model (rendered by a snapshot camera into the raw
// image) in front of a slowly turning light, its level, and on every third
// level an advert button that makes one more arrow of that level.
#include "game/ui/BaseUI.h"

#include <string>

class CameraIndependent;
class Image;
class RawImage;
class Text;

class UILock : public BaseUI {
public:
    static constexpr float LightTurnSeconds = 3.0f; // one full turn of the light

    Ref<Image> imgLight;
    Ref<CameraIndependent> cell;
    Ref<RawImage> rawImage;
    Ref<Node> btnAD;
    Ref<Text> lb_lv;
    Ref<Node> lb_tip;

    static std::string getPath() { return "UI/UILock"; }
    void Awake() override;
    void OnShow(const FormArgs& args) override;
    void OnClick(const std::string& name) override;
    // The level text and whether the advert offer shows.
    void ShowUnlockInfo();
};
