/*
 * Turns a JSON node tree into detached nodes with components and children. BuildTree handles one
 * whole tree, and BuildNode recurses through it: it settles the name and path, creates the node,
 * applies the simple keys, then adds the RectTransform, the other components and finally the
 * children. Problems are reported through the shared BindContext and the reading goes on, so a bad
 * key or component does not cost the rest of the node. The context's place text and current root
 * change along the way, so their order of setting matters.
 */
#include "engine/assets/TemplateLoader.h"

#include "engine/assets/BindContext.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

// BuildNode leaves the context pointing at the new root. The previous one is put back so that
// trees built with the same context, such as the roots of a scene, do not affect each other.
std::unique_ptr<Node> TemplateLoader::BuildTree(const json& j, BindContext& ctx,
                                                std::string_view defaultName) {
    Node* previous = ctx.currentRoot();
    auto root = BuildNode(j, ctx, {}, defaultName, nullptr);
    ctx.SetCurrentRoot(previous);
    return root;
}

// A null `root` marks the outermost node; nested calls pass the tree's root down.
std::unique_ptr<Node> TemplateLoader::BuildNode(const json& j, BindContext& ctx,
                                                const std::string& parentPath, std::string_view defaultName,
                                                Node* root) {
    // Used in messages until the real name is known: the third child of "Menu" is "Menu/Node2" at
    // first, and "Menu/Play" once its "name" has been read.
    std::string fallbackPath =
        parentPath.empty() ? std::string(defaultName) : parentPath + "/" + std::string(defaultName);
    if (!j.is_object()) {
        ctx.SetWhere("node '" + fallbackPath + "'");
        ctx.Error(FieldCodec::Expected("a node object", j));
        ctx.SetWhere({});
        return nullptr;
    }
    std::string name(defaultName);
    ctx.SetWhere("node '" + fallbackPath + "'");
    if (auto it = j.find("name"); it != j.end()) {
        BindContext::FieldScope scope(ctx, "name");
        FieldCodec::ReadString(name, *it, ctx);
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string where = "node '" + path + "'";
    ctx.SetWhere(where);

    std::unique_ptr<Node> node = Node::CreateDetached(name);
    // Done before any other field is read, so the context already knows the tree's root when
    // components are bound.
    if (!root) {
        root = node.get();
        ctx.AddRoot(root);
        ctx.SetCurrentRoot(root);
    }

    // nlohmann's default object iterates in key order, not file order. The keys skipped here need
    // a fixed sequence and are handled outside the loop.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        if (key == "name" || key == "components" || key == "children" || key == "rect") continue;
        BindContext::FieldScope scope(ctx, key);
        if (key == "active") {
            bool active = true;
            if (FieldCodec::ReadBool(active, value, ctx)) node->SetActive(active);
        } else if (key == "layer") {
            // A layer is given by name or by number from 0 to 31; on an error the node keeps the
            // layer it was created with.
            if (value.is_string()) {
                int layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
                if (layer < 0)
                    ctx.Error("unknown layer \"" + value.get<std::string>() + "\"");
                else
                    node->layer = layer;
            } else {
                int64_t layer = 0;
                if (FieldCodec::ReadSigned(layer, 0, 31, value, ctx)) node->layer = static_cast<int>(layer);
            }
        } else if (key == "tag") {
            FieldCodec::ReadString(node->tag, value, ctx);
        } else if (key == "transform") {
            ReadTransform(node.get(), value, ctx);
        } else {
            ctx.Error("unknown key of a node");
        }
    }

    if (auto it = j.find("rect"); it != j.end()) {
        if (!it->is_object()) {
            BindContext::FieldScope scope(ctx, "rect");
            ctx.Error(FieldCodec::Expected("an object of RectTransform fields", *it));
        } else {
            // Copied because the source is const. Setting "type" lets the short form "rect" go
            // through the same path as an ordinary component entry, and it is added ahead of those
            // in "components".
            json entry = *it;
            entry["type"] = "RectTransform";
            AddComponentFrom(node.get(), entry, ctx, where);
        }
    }

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            BindContext::FieldScope scope(ctx, "components");
            ctx.Error(FieldCodec::Expected("an array of components", *it));
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                AddComponentFrom(node.get(), (*it)[i], ctx, where);
        }
    }
    ctx.SetWhere(where);

    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            BindContext::FieldScope scope(ctx, "children");
            ctx.Error(FieldCodec::Expected("an array of nodes", *it));
        } else {
            // Default names follow the position in the array, so an unusable child leaves a gap in
            // the numbers. Each nested call ends by clearing the place text, so it must be set
            // again before anything more is reported about this node.
            for (size_t i = 0; i < it->size(); ++i) {
                auto child = BuildNode((*it)[i], ctx, path, "Node" + std::to_string(i), root);
                if (child) Node::Adopt(std::move(child), node->transform);
            }
        }
    }
    ctx.SetWhere({});
    return node;
}

// Keys that are absent leave that part of the transform as it was.
void TemplateLoader::ReadTransform(Node* node, const json& j, BindContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(FieldCodec::Expected("an object with \"position\", \"rotation\", \"scale\"", j));
        return;
    }
    Transform* t = node->transform;
    for (auto it = j.begin(); it != j.end(); ++it) {
        BindContext::FieldScope scope(ctx, it.key());
        if (it.key() == "position") {
            FieldCodec::ReadVector3(t->localPosition, it.value(), ctx);
        } else if (it.key() == "rotation") {
            FieldCodec::ReadQuaternion(t->localRotation, it.value(), ctx);
        } else if (it.key() == "scale") {
            // A single number scales evenly: 2 becomes {2, 2, 2}.
            if (it.value().is_number()) {
                float s = it.value().get<float>();
                t->localScale = {s, s, s};
            } else {
                FieldCodec::ReadVector3(t->localScale, it.value(), ctx);
            }
        } else {
            ctx.Error("unknown key of a transform");
        }
    }
}

// Adds one component, or reports why not and leaves the node without it. All checks come before
// AddComponent, so a rejected entry never leaves a half-made component behind.
void TemplateLoader::AddComponentFrom(Node* node, const json& entry, BindContext& ctx,
                                      const std::string& nodeWhere) {
    ctx.SetWhere(nodeWhere);
    if (!entry.is_object()) {
        BindContext::FieldScope scope(ctx, "components");
        ctx.Error(FieldCodec::Expected("a component object {\"type\": ...}", entry));
        return;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        ctx.Error("a component without a \"type\" name is skipped");
        return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) {
        ctx.Error("unknown component type '" + typeName + "'; the component is skipped");
        return;
    }
    if (info->kind != TypeKind::Component) {
        ctx.Error("'" + typeName + "' is not a component type; the component is skipped");
        return;
    }
    ctx.SetWhere(nodeWhere + ", component " + typeName);
    // The node takes the new component over; the pointer it returns is used to fill it in place.
    Component* c = node->AddComponent(info->createComponent());
    if (auto en = entry.find("enabled"); en != entry.end()) {
        BindContext::FieldScope scope(ctx, "enabled");
        bool enabled = true;
        if (FieldCodec::ReadBool(enabled, *en, ctx)) c->SetEnabled(enabled);
    }
    // "type" and "enabled" are passed along as keys already dealt with here.
    info->ReadFields(info->fromObject(c), entry, ctx, {"type", "enabled"});
    ctx.SetWhere(nodeWhere);
}
