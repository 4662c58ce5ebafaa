#include "engine/render/MeshRenderer.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <iterator>

REGISTER_COMPONENT(MeshRenderer, material, color, sortingOrder, receiveShadows);

std::vector<MeshRenderer*>& MeshRenderer::live() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

void MeshRenderer::OnEnable() {
    live().push_back(this);
}

// A component destroyed without being disabled first must not stay listed.
MeshRenderer::~MeshRenderer() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void MeshRenderer::OnDisable() {
    // Pooled arrows and effects are switched off soon after they were switched on: the
    // search starts from the newest, and the order of the others is kept.
    auto& l = live();
    auto it = std::find(l.rbegin(), l.rend(), this);
    if (it != l.rend()) l.erase(std::next(it).base());
}

Material* MeshRenderer::sharedMaterial() const {
    if (Material* m = material.get()) return m;
    return Material::Default();
}

std::vector<Material*> MeshRenderer::sharedMaterials() const {
    if (Material* m = material.get()) return {m};
    return {};
}

void MeshRenderer::SetMaterials(const std::vector<Material*>& list) {
    material = list.empty() ? nullptr : list.front();
}

Mesh* MeshRenderer::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!transform) return Bounds();
    if (!m) return Bounds(transform->position(), Vector3::zero());
    return m->bounds().Transformed(transform->localToWorldMatrix());
}
