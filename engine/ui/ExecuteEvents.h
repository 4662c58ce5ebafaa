#pragma once
// Delivers pointer events to the components that handle them.
//
//   Execute(node, data, &IPointerClickHandler::OnPointerClick)
//       calls it on every enabled component of `node` that implements the
//       handler; true when there was one
//   GetEventHandler<IPointerClickHandler>(node)
//       the node itself or its nearest ancestor that has such a component
//   ExecuteHierarchy(node, data, fn)
//       Execute on GetEventHandler's node; returns that node (or nullptr)
//
// Handlers may change the scene while they run (destroy nodes, open windows):
// the components are gathered first and skipped once they are gone.
#include "engine/scene/Node.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

class ExecuteEvents {
public:
    template <typename Handler> static bool CanHandle(const Node* node) {
        if (!node || !node->activeInHierarchy()) return false;
        for (const auto& c : node->components())
            if (ComponentCast<Handler>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    template <typename Handler> static Node* GetEventHandler(Node* node) {
        for (Node* n = node; n; n = n->parentNode())
            if (CanHandle<Handler>(n)) return n;
        return nullptr;
    }

    template <typename Handler>
    static bool Execute(Node* node, PointerEventData& data, void (Handler::*fn)(PointerEventData&)) {
        if (!node) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : node->components())
            if (ComponentCast<Handler>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& t : targets) {
            Component* c = t.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            (ComponentCast<Handler>(c)->*fn)(data);
        }
        return !targets.empty();
    }

    template <typename Handler>
    static Node* ExecuteHierarchy(Node* node, PointerEventData& data,
                                  void (Handler::*fn)(PointerEventData&)) {
        Node* target = GetEventHandler<Handler>(node);
        if (target) Execute(target, data, fn);
        return target;
    }
};
