/*
 * Computes world position, rotation and scale from the local fields, and edits the node tree those
 * values depend on. World climbs to the root and refreshes each stale cache on the way back down;
 * matrix, inverse and rotation are read from there, while lossyScale multiplies the local scales
 * directly. The world setters only write local fields, so the next read notices the change without
 * being notified. Nodes are owned by their parent's child list or by the scene's list of roots,
 * and SetParent and SetSiblingIndex move that ownership.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"

#include <cstring>
#include <string_view>
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

const char* Transform::TypeName() const {
    // Subtypes (RectTransform) answer with their registered name.
    const char* registered = Component::TypeName();
    return std::string_view(registered) == "Component" ? "Transform" : registered;
}

Transform* Transform::parent() const { return node->parent_ ? node->parent_->transform : nullptr; }

namespace {
// Every computation of a world value gets a new stamp, so a child knows its
// parent's values changed (or that it has another parent) by the stamp alone.
uint64_t lastWorldStamp = 0;

// Bit for bit, so that -0 and 0 (and the bits of a NaN) count as changes.
template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
} // namespace

const Transform::WorldCache& Transform::World() const {
    const Transform* p = parent();
    // The parent is brought up to date first, so a change anywhere above arrives here as a new
    // stamp. Say the parent has stamp 7 and this one was made from it as 8: the parent moves and
    // becomes 9, 9 differs from 7, and this one is made again as 10.
    const WorldCache* up = p ? &p->World() : nullptr;
    const uint64_t parentStamp = up ? up->stamp : 0;
    WorldCache& c = world_;
    if (c.stamp != 0 && c.parentStamp == parentStamp && SameBits(c.localPosition, localPosition) &&
        SameBits(c.localRotation, localRotation) && SameBits(c.localScale, localScale))
        return c;
    c.localPosition = localPosition;
    c.localRotation = localRotation;
    c.localScale = localScale;
    c.parentStamp = parentStamp;
    c.stamp = ++lastWorldStamp;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    c.matrix = up ? up->matrix * local : local;
    c.rotation = up ? up->rotation * localRotation : localRotation;
    return c;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Called for its effect: it refreshes world_ and its stamp. The inverse is then made on
    // request, once per stamp at the most.
    World();
    WorldCache& c = world_;
    if (c.inverseStamp != c.stamp) {
        c.inverse = c.matrix.inverse();
        c.inverseStamp = c.stamp;
    }
    return c.inverse;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    // localPosition is a point in the parent's space, so the parent's matrix is enough and this
    // transform's own cache is not needed.
    return p ? p->World().matrix.MultiplyPoint3x4(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    localRotation = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // A product per axis that leaves rotations out: local 2 under a parent of 3 gives 6.
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
    return s;
}

void Transform::Translate(Vector3 t, Space space) {
    if (space == Space::World) SetPosition(position() + t);
    else SetPosition(position() + TransformDirection(t));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion r = Quaternion::Euler(euler);
    // Multiplied on the right, r turns about the node's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self) localRotation = localRotation * r;
    else SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it is.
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
    // World values, scene and active state are all read before the detach, which changes what they
    // are derived from.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Scene* targetScene = node->scene();
    if (!targetScene) targetScene = Scene::Active();
    bool was = node->activeInHierarchy();
    // From here self owns the node until push_back hands it to the new list; leaving in between
    // would destroy the node.
    std::unique_ptr<Node> self = node->DetachFromOwner();
    if (!self) {
        Debug::LogError("SetParent: '" + node->name + "' belongs to no scene; use Node::Adopt");
        return;
    }
    Node* n = node;
    auto* list = newParent ? &newParent->node->children_ : &targetScene->roots_;
    n->parent_ = newParent ? newParent->node : nullptr;
    // A root names its scene directly, a child holds null here.
    n->scene_ = newParent ? nullptr : targetScene;
    list->push_back(std::move(self));
    n->TouchAncestry();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides the new parent's scale out per axis: world 6 under a parent of 2 gives local 3.
        // An axis the parent scales by 0 gets 0 instead of a division by zero.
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

// At each level the first child with the name wins, and a later one of the same name is not tried
// if the rest of the path fails. An empty path gives this transform itself.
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

// 0 also stands for a node that is in no list.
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
    // Taking the node out first makes index its final place: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D.
    auto self = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(self));
}

// SetSiblingIndex clamps the huge index to the last place.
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
