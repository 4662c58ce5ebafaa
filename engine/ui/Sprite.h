#pragma once
// A picture for the UI: a rectangle of a texture with a pivot, a size in
// pixels per unit, and a nine-slice border (how many pixels at each edge
// keep their size when the image is stretched).
//
// Resources::Load<Sprite>("Sprites/Panel") reads Sprites/Panel.png (through
// Resources::Load<Texture> of the same path), packs it into the shared
// SpriteAtlas when it is small enough, and reads, when present, the sidecar
// Sprites/Panel.json:
//   { "border": [left, bottom, right, top], "pivot": [0.5, 0.5], "pixelsPerUnit": 100 }
// A missing or malformed sidecar logs an error and the sprite keeps the
// defaults (no border, centred pivot, 100 pixels per unit).
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

class Sprite : public Object {
public:
    Ref<Texture> texture;
    Rect rect;                 // pixels of the texture (origin bottom-left)
    Vector4 border;            // left, bottom, right, top, in pixels
    Vector2 pivot{0.5f, 0.5f}; // fraction of rect
    float pixelsPerUnit = 100.0f;

    // A sprite over `rect` of `texture` (the whole texture when rect is empty).
    static std::unique_ptr<Sprite> Create(Texture* texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    // The rect in texture coordinates (0..1); the unit square without a texture.
    Rect uv() const;
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // Reads the sidecar of a sprite file (path without extension) into this
    // sprite; true when there was none or it was read.
    bool ReadSidecar(const std::string& assetPath);
};
