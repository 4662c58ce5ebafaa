/*
 * Registers CanvasGroup and its four public fields with the type registrar.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups);
