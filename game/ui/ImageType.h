#pragma once
// Gives the Image on its node its type (simple, sliced or filled) when the
// node is created. Templates need it because an Image's own type cannot be
// written in a template: its field name is the key that names a component.
#include "engine/ui/Image.h"
#include "game/core/BaseMonBehaviour.h"

class ImageType : public BaseMonBehaviour {
public:
    Image::Type imageType = Image::Type::Sliced;
    void Awake() override;
};
