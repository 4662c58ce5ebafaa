#pragma once
// Small helpers on nodes, images and lists, used all over the game.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <string>
#include <string_view>
#include <vector>

class Image;

class ExtendMethod {
public:
    // The node's component T, added when it has none.
    template <typename T> static T* GetOrSetComponent(Node* node) {
        if (!node) return nullptr;
        if (T* found = node->GetComponent<T>()) return found;
        return node->AddComponent<T>();
    }
    template <typename T> static T* GetOrSetComponent(Transform* transform) {
        return transform ? GetOrSetComponent<T>(transform->node) : nullptr;
    }

    // The descendant at the slash-separated `path` below `transform`; nullptr
    // after the error "GetWndTransform node find path:" + path +
    // " transformName:" + the name of `transform` when there is none.
    static Transform* GetWndTransform(Transform* transform, std::string_view path);
    // The component T of that descendant (nullptr when it is missing).
    template <typename T> static T* GetWndComponent(Transform* transform, std::string_view path) {
        Transform* child = GetWndTransform(transform, path);
        return child ? child->node->GetComponent<T>() : nullptr;
    }

    // The rotation that turns the node's forward axis (or `selfDirection`)
    // from its world position towards the target (ComTool::GetLookTarget).
    static Quaternion GetLookTarget(const Transform* selfTransform, Vector3 targetPos);
    static Quaternion GetLookTarget(const Transform* selfTransform, const Node* lookTarget);
    static Quaternion GetLookTarget(const Transform* selfTransform, Vector3 targetPos, Vector3 selfDirection);
    static Quaternion GetLookTarget(const Transform* selfTransform, Vector3 targetPos, Vector3 selfDirection,
                                    Vector3 upwards);

    // Shows the sprite named `imageName` in the sprite table at alpha 1 (the
    // colour kept), sized to the sprite's pixels when `isNativeSize`. A name
    // that is not in the table writes the table's error; the image keeps its
    // sprite, now at alpha 1.
    static void SetImage(Image* image, const std::string& imageName, bool isNativeSize = false);
    // Removes the sprite and sets the alpha to 0.
    static void ClearImage(Image* image);

    // Replace one coordinate, local or world.
    static void SetLocalPositionX(Transform* transform, float x);
    static void SetLocalPositionY(Transform* transform, float y);
    static void SetLocalPositionZ(Transform* transform, float z);
    static void SetPositionX(Transform* transform, float x);
    static void SetPositionY(Transform* transform, float y);
    static void SetPositionZ(Transform* transform, float z);

    // Removes and returns the first element; an empty list gives T's default
    // (0 for numbers, nullptr for pointers).
    template <typename T> static T Shift(std::vector<T>& list) {
        if (list.empty()) return T{};
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }
};
