#include "engine/scene/Transform.h"

#include "engine/core/Log.h"

#include <string_view>
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

const char* Transform::TypeName() const {
    // Subtypes (RectTransform) answer with their registered name.
    const char* registered = Component::TypeName();
    return std::string_view(registered) == "Component" ? "Transform" : registered;
}

Transform* Transform::parent() const { return node->parent_ ? node->parent_->transform : nullptr; }

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition, localRotation, localScale);
    for (Transform* p = parent(); p; p = p->parent()) m = Matrix4x4::TRS(p->localPosition, p->localRotation, p->localScale) * m;
    return m;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    localRotation = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
    return s;
}

void Transform::Translate(Vector3 t, Space space) {
    if (space == Space::World) SetPosition(position() + t);
    else SetPosition(position() + TransformDirection(t));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion r = Quaternion::Euler(euler);
    if (space == Space::Self) localRotation = localRotation * r;
    else SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Debug::LogError("SetParent: '" + node->name + "' cannot become a child of itself or of its descendant");
        return;
    }
    if (newParent && !newParent->node->isLive() && node->isLive()) {
        Debug::LogError("SetParent: '" + node->name + "' cannot move under a node that belongs to no scene");
        return;
    }
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Scene* targetScene = node->scene();
    if (!targetScene) targetScene = Scene::Active();
    bool was = node->activeInHierarchy();
    std::unique_ptr<Node> self = node->DetachFromOwner();
    if (!self) {
        Debug::LogError("SetParent: '" + node->name + "' belongs to no scene; use Node::Adopt");
        return;
    }
    Node* n = node;
    auto* list = newParent ? &newParent->node->children_ : &targetScene->roots_;
    n->parent_ = newParent ? newParent->node : nullptr;
    n->scene_ = newParent ? nullptr : targetScene;
    list->push_back(std::move(self));
    n->TouchAncestry();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    n->UpdateActiveState(was);
}

int Transform::childCount() const { return static_cast<int>(node->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of '" + node->name + "'");
        return nullptr;
    }
    return node->children_[index]->transform;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : cur->node->children_)
            if (c->name == part) {
                next = c->transform;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    const auto* list = node->parent_ ? &node->parent_->children_ : (node->scene_ ? &node->scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == node) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = node->parent_ ? &node->parent_->children_ : (node->scene_ ? &node->scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int cur = GetSiblingIndex();
    index = std::max(0, std::min(index, static_cast<int>(list->size()) - 1));
    if (cur == index) return;
    auto self = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}
