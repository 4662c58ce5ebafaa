#pragma once
// Copying node trees: templates (Resources::Load<Node>) and live nodes alike.
//
// A copy has the original's name, active state, layer, tag, transform values
// and, for every registered component (REGISTER_COMPONENT), a new component
// of the same type with every registered field copied. References that point
// into the copied tree are pointed at the copies; references to anything
// outside stay as they are. Components of unregistered types are skipped
// with a warning naming the type and node. The copy is built detached and
// then moved into the scene, so Awake already sees every field set.
#include "engine/scene/Component.h"

#include <concepts>
#include <vector>

class Node;
class Transform;

// Copies `original` under `parent` (the loaded scene's roots when null). With
// worldPositionStays the copy keeps the original's world position, rotation
// and scale; otherwise its local values are kept under the new parent.
// Returns the copy's root, or nullptr when `original` is null.
Node* Instantiate(const Node* original, Transform* parent = nullptr, bool worldPositionStays = false);

// As Instantiate, but the copy's root is hidden (inactive) from the start,
// so none of its components wakes (Awake, OnEnable) until it is first shown:
// what a pool's idle copies are. Cheaper than a copy shown and then hidden.
Node* InstantiateHidden(const Node* original, Transform* parent);

// Copies the node of `componentOnOriginal` and returns the copy's matching
// component (same position on the copied node).
Component* InstantiateComponent(const Component* componentOnOriginal, Transform* parent = nullptr,
                                bool worldPositionStays = false);

template <typename T>
requires std::derived_from<T, Component> T*
Instantiate(const T* componentOnOriginal, Transform* parent = nullptr, bool worldPositionStays = false) {
    // The copy has the dynamic type of the original.
    return static_cast<T*>(InstantiateComponent(componentOnOriginal, parent, worldPositionStays));
}

// Copies several trees in one go (the roots of a scene): references between
// them are remapped too. Every copy is in the scene, inactive, before the
// first wakes up, so Awake can find the others with includeInactive.
std::vector<Node*> InstantiateAll(const std::vector<const Node*>& originals, Transform* parent = nullptr);
