#pragma once
// A short burst of the merge board, drawn by the board camera: sparks that
// fly out and shrink away (and, when the template has them, a flash and a
// ring of light), animated here, so a burst costs a handful of transforms a
// frame and draws the same in every camera. Pooled: the board's effects take
// one, place it and play it in the colour of the arrow it celebrates, and
// give it back once it is Done.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/pool/IPool.h"

#include <vector>

class MeshRenderer;

class BoardBurst : public BaseMonBehaviour, public IPool {
public:
    float lifetime = 0.4f;  // seconds until the last spark has faded (template)
    float sparkSpeed = 16;  // board units a second (template)
    float ringSize = 11;    // the ring's final size in board units (template)
    float flashSize = 7.5f; // the flash's first size (template)

    void Awake() override;
    void Update() override;
    // Starts again from the beginning; the sparks and the ring take `tint`,
    // and the whole burst is `size` times the template's.
    void Play(Color tint, float size);
    bool Done() const { return t >= lifetime; }

    void RecycleNode() override;
    void ReuseNode() override {}

private:
    struct Piece {
        Ref<MeshRenderer> renderer;
        Vector3 direction; // a spark's way out (none for the flash and the ring)
    };
    void Apply();

    Piece flash, ring;
    std::vector<Piece> sparks;
    Color tint = Color::white();
    float size = 1.0f;
    float t = 1e9f; // not playing
};
