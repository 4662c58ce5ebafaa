#pragma once
// The world-space canvas for labels drawn in the 3D world: a single-instance
// component on the canvas that start-up creates, holding that canvas and
// its camera (taken when created).
#include "game/core/SingletonMonoBehavior.h"

class Camera;
class Canvas;

class WorldCanvas : public SingletonMonoBehavior<WorldCanvas> {
public:
    Ref<Canvas> ShowCanvas;
    Ref<Camera> ShowCamera;

    void Init() override;

    // The world canvas the labels of the 3D world live on: the node
    // "worldCanvas" made by the start-up, given its canvas and this component
    // when it lacks them. Nullptr before the start-up made the node. Giving
    // it a canvas replaces its transform, so the window manager does it as
    // soon as the node exists, before anything is parented to it.
    static WorldCanvas* Ensure();
};
