/*
 * Writes the templated imageType onto the Image beside it, if there is one, on Awake.
 */
#include "game/ui/ImageType.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(ImageType, imageType);

void ImageType::Awake() {
    BaseMonBehaviour::Awake();
    if (Image* image = node->GetComponent<Image>()) image->type = imageType;
}
