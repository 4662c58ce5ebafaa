#pragma once
// How a surface looks: a colour (multiplied with the texture and the mesh's
// vertex colours), lit or unlit shading, an emission colour added after the
// light, and how it blends. Materials are data assets, loadable from JSON:
//   { "type": "Material", "color": "#D04030", "lit": true }
//   { "type": "Material", "color": [1, 1, 1, 0.5], "blendMode": "Transparent",
//     "texture": "@Sprites/Glow" }
//
// Draw order: renderQueue (-1 means 2000 for Opaque, 3000 otherwise); queues
// below 2500 are the opaque pass (sorted by material to save state changes),
// the rest the transparent pass (sorted back to front).
//
// An opaque material with zWrite false is depth-tested but leaves no depth,
// so whatever an opaque pass draws after it (a higher queue) shows in front
// of it: scenery a player must see through (a wall the monsters stand
// behind) sits in an earlier queue without depth writes.
//
// Named textures and colours (SetTexture("_ShadowTex", t)) carry extra
// inputs: a projector reads "_ShadowTex" (else the main texture). "_MainTex"
// and "_Color" are the main texture and colour themselves.
#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class BlendMode { Opaque, Transparent, Additive };

class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(Color c, bool isLit = true) : color(c), lit(isLit) {}

    Color color = Color::white();
    Ref<Texture> texture;
    Vector2 textureScale = Vector2::one();
    Vector2 textureOffset;
    bool lit = true;
    Color emission = Color::clear();
    BlendMode blendMode = BlendMode::Opaque;
    int renderQueue = -1;
    bool doubleSided = false;
    bool zWrite = true; // opaque pass only; the transparent pass never writes depth

    int queue() const;
    bool isTransparent() const { return queue() >= 2500; }
    // "Opaque" or "Transparent", as a replacement shader's tag sees it.
    const char* renderType() const { return isTransparent() ? "Transparent" : "Opaque"; }

    void SetTexture(std::string_view property, Texture* t);
    Texture* GetTexture(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // The named inputs besides the main texture and colour, as set.
    const std::vector<std::pair<std::string, Ref<Texture>>>& namedTextures() const { return textures_; }
    const std::vector<std::pair<std::string, Color>>& namedColors() const { return colors_; }

    // A copy (for one renderer's own changes), named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;

    // The material renderers without one use: lit, white.
    static Material* Default();

private:
    std::vector<std::pair<std::string, Ref<Texture>>> textures_;
    std::vector<std::pair<std::string, Color>> colors_;
};
