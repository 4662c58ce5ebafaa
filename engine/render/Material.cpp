/*
 * Stores a surface's settings and its extra named textures and colours. "_MainTex" and "_Color"
 * are routed to the public fields, so they never enter the named lists. Other names are found by a
 * linear search, and setting one again overwrites its entry, which keeps names unique within each
 * list.
 */
#include "engine/render/Material.h"

#include "engine/assets/TypeRegistrar.h"

#include <memory>

REGISTER_ENUM(BlendMode, Opaque, Transparent, Additive);
REGISTER_DATA_ASSET(Material, color, texture, textureScale, textureOffset, lit, emission, blendMode,
                    renderQueue, doubleSided, zWrite);

// An explicit queue wins over the blend mode: an Opaque material with renderQueue 2600 returns
// 2600 and so counts as transparent.
int Material::queue() const {
    if (renderQueue >= 0) return renderQueue;
    return blendMode == BlendMode::Opaque ? 2000 : 3000;
}

// Setting null keeps the entry, so HasProperty still answers true for that name.
void Material::SetTexture(std::string_view property, Texture* t) {
    if (property == "_MainTex") {
        texture = t;
        return;
    }
    for (auto& [n, tex] : textures_)
        if (n == property) {
            tex = t;
            return;
        }
    textures_.emplace_back(std::string(property), Ref<Texture>(t));
}

Texture* Material::GetTexture(std::string_view property) const {
    if (property == "_MainTex") return texture.get();
    for (const auto& [n, tex] : textures_)
        if (n == property) return tex.get();
    return nullptr;
}

void Material::SetColor(std::string_view property, Color c) {
    if (property == "_Color") {
        color = c;
        return;
    }
    for (auto& [n, col] : colors_)
        if (n == property) {
            col = c;
            return;
        }
    colors_.emplace_back(std::string(property), c);
}

// An unknown name gives clear, the same as a colour set to clear; HasProperty tells them apart.
Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    for (const auto& [n, col] : colors_)
        if (n == property) return col;
    return Color::clear();
}

bool Material::HasProperty(std::string_view property) const {
    if (property == "_MainTex" || property == "_Color") return true;
    for (const auto& entry : textures_)
        if (entry.first == property) return true;
    for (const auto& entry : colors_)
        if (entry.first == property) return true;
    return false;
}

// Fields are copied one by one, so a new field must be added here or clones will lose it.
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>();
    // Cloning a clone adds the suffix a second time.
    m->name = name + " (Instance)";
    m->color = color;
    m->texture = texture;
    m->textureScale = textureScale;
    m->textureOffset = textureOffset;
    m->lit = lit;
    m->emission = emission;
    m->blendMode = blendMode;
    m->renderQueue = renderQueue;
    m->doubleSided = doubleSided;
    m->zWrite = zWrite;
    m->textures_ = textures_;
    m->colors_ = colors_;
    return m;
}

// Created on the first call and shared by all callers, so a change to it shows wherever it is
// used. The static keeps ownership; callers must not delete it.
Material* Material::Default() {
    static std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>();
        m->name = "Default-Material";
        return m;
    }();
    return material.get();
}
