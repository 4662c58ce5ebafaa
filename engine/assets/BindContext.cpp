/*
 * Tracks the position in an asset file as a stack of path parts, builds error messages from it and
 * resolves node references. Readers push and pop around each field, so Error names the place being
 * read at that moment. Deferred work runs after the stack has moved on, so it should report
 * through ErrorAt with a Location() taken earlier.
 */
#include "engine/assets/BindContext.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <typeinfo>

BindContext::BindContext(std::string file) : file_(std::move(file)) {}

void BindContext::PushField(std::string_view fieldName) {
    // The dot is stored with the part, so Location can simply join them: "list", "[2]", ".speed"
    // give "list[2].speed".
    fieldPath_.push_back(fieldPath_.empty() ? std::string(fieldName) : "." + std::string(fieldName));
}

void BindContext::PushIndex(size_t index) {
    fieldPath_.push_back("[" + std::to_string(index) + "]");
}

void BindContext::Pop() {
    if (!fieldPath_.empty()) fieldPath_.pop_back();
}

std::string BindContext::Location() const {
    std::string out = where_;
    if (!fieldPath_.empty()) {
        if (!out.empty()) out += ", ";
        out += "field '";
        for (const std::string& part : fieldPath_)
            out += part;
        out += "'";
    }
    return out;
}

void BindContext::Error(std::string_view message) {
    ErrorAt(Location(), message);
}

void BindContext::ErrorAt(std::string_view location, std::string_view message) {
    ++errors_;
    std::string text = "[Resources]: " + file_ + ": ";
    if (!location.empty()) {
        text += location;
        text += ": ";
    }
    text += message;
    Debug::LogError(text);
}

void BindContext::FileError(std::string_view message) {
    ErrorAt({}, message);
}

// For "#/Monster1/Body:Light", typeName becomes "Light", the root "Monster1" is looked up and Find
// gets "Body". For "#:Light" the path is empty, so the result is fromRoot itself. typeName is set
// even when no node is found; `why` is written only then.
Node* BindContext::ResolveNode(std::string_view reference, Node* fromRoot, std::string& typeName,
                               std::string& why) const {
    std::string_view ref = reference;
    if (!ref.empty() && ref.front() == '#') ref.remove_prefix(1);
    typeName.clear();
    if (auto colon = ref.find(':'); colon != std::string_view::npos) {
        typeName = std::string(ref.substr(colon + 1));
        ref = ref.substr(0, colon);
    }
    Node* found = nullptr;
    if (!ref.empty() && ref.front() == '/') {
        // "#/Root/child": the first part names one of the file's roots.
        ref.remove_prefix(1);
        auto slash = ref.find('/');
        std::string_view rootName = ref.substr(0, slash);
        for (Node* r : roots_) {
            if (r->name != rootName) continue;
            found = slash == std::string_view::npos ? r : r->Find(ref.substr(slash + 1));
            // Roots may share a name, so a miss under one moves on to the next.
            if (found) break;
        }
    } else if (fromRoot) {
        found = ref.empty() ? fromRoot : fromRoot->Find(ref);
    }
    if (!found) why = "no node at '" + std::string(reference) + "'";
    return found;
}

Component* BindContext::FindComponentByTypeName(const Node* node, std::string_view typeName) {
    for (const auto& c : node->components()) {
        const char* registered = TypeRegistry::NameOf(typeid(*c));
        // The exact dynamic type is compared, so a base class's name does not match a derived
        // component.
        if (registered ? typeName == registered : typeName == c->TypeName()) return c.get();
    }
    return nullptr;
}

std::string BindContext::NodePath(const Node* node) {
    std::string path = node->name;
    for (const Node* p = node->parentNode(); p; p = p->parentNode())
        path = p->name + "/" + path;
    return path;
}

void BindContext::RunDeferred() {
    // Fixups may load other files, which have their own contexts; none adds here.
    for (size_t i = 0; i < deferred_.size(); ++i)
        deferred_[i]();
    // Emptied so that a second call does not repeat the fixups.
    deferred_.clear();
}
