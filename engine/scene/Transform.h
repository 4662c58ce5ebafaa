#pragma once
// Position, rotation and scale of a node, and the node hierarchy seen from
// the transform (parent, ordered children). Local values are plain fields;
// world values are computed from the parents on demand and kept: each
// transform remembers the local values and the parent's world it made its
// world matrix and rotation from, and makes them again only when one of those
// has changed (a field written, a parent moved, the node reparented). A
// check costs a compare of the local values per level up to the root.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>

class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    const char* TypeName() const override;
    bool IsTransform() const override { return true; }
    // A RectTransform (UI node): the layout's walks ask for every node.
    bool isRectTransform() const { return isRect_; }

    // World space.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 lossyScale() const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

    Matrix4x4 localToWorldMatrix() const { return World().matrix; }
    // Changes whenever the world values are made again (a local value of
    // this node or above changed, or it moved to another parent): the same
    // stamp means the same world values.
    uint64_t worldStamp() const { return World().stamp; }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    enum class Space { Self, World };
    void Translate(Vector3 t, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const;
    // Moves this node under `parent` (nullptr: to the scene's roots). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Descendant by a slash-separated path of names ("a/b/c"), or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

protected:
    bool isRect_ = false;

private:
    // What the world values were made from, and the values.
    struct WorldCache {
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        uint64_t parentStamp = 0; // the parent's stamp then; 0 for a root
        uint64_t stamp = 0;       // unique per computation; 0 = never made
        uint64_t inverseStamp = 0;
        Matrix4x4 matrix;
        Quaternion rotation;
        Matrix4x4 inverse; // of matrix, when inverseStamp == stamp
    };
    // This transform's world values, made again if anything they were made
    // from has changed.
    const WorldCache& World() const;

    mutable WorldCache world_;
};
