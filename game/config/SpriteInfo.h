#pragma once
// A picture by name ("Gold", "Diamond", "Img_Time", the store's Img values).
#include "engine/scene/Object.h"
#include "game/config/BaseConfig.h"

#include <string>

class Sprite;

class SpriteInfo : public BaseConfig {
public:
    std::string ImageName; // the key
    Ref<Sprite> ImageSprite;
    std::string Explain; // a note for the content's editors; not read

    int GetKey() const override { return 0; }
    const std::string& GetStrKey() const { return ImageName; }
    std::string_view BadField() const override;
};
