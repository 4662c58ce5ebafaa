#pragma once
// The snapshot cameras. Windows that show a 3D model take a camera here, put
// the model 10 units in front of it and show its texture. Camera n (counted
// from 1) stands n x 100 + 500 units up and right of the main camera, so
// each sees only its own model. Cameras given back are kept for reuse (up
// to 10000; beyond that they are destroyed).
#include "game/battle/CameraIndependent.h"
#include "game/core/SingletonMonoBehavior.h"

#include <vector>

class ShootManager : public SingletonMonoBehavior<ShootManager> {
public:
    static constexpr int DefaultSize = 1080;
    static constexpr int DefaultCapacity = 10;
    static constexpr int MaxSize = 10000;

    // Snapshot cameras created so far.
    int index = 0;
    std::vector<Ref<CameraIndependent>> cameraIndependentPool; // idle cameras

    void Init() override { cameraIndependentPool.reserve(DefaultCapacity); }

    // A camera rendering into a new 1080 x 1080 texture.
    CameraIndependent* GetCameraIndependent();
    // A camera rendering into a new texture of the given size.
    CameraIndependent* GetCameraIndependent(int width, int height);
    // Gives the camera a new texture of that size.
    void SetRenderSize(int width, int height, CameraIndependent* cameraIndependent);
    // Gives a camera back; its texture is removed. A camera already given
    // back is reported and left alone.
    void Recycle(CameraIndependent* cell);

    // A snapshot texture: 32-bit colour, 4 samples, 16-bit depth, bilinear, clamped.
    static std::unique_ptr<RenderTexture> CreateTexture(int width, int height);

private:
    CameraIndependent* Create();
};
