#pragma once
// Builds detached node trees from template JSON:
//
//   { "name": "Monster1", "active": true, "layer": "Default" (or a number),
//     "tag": "Untagged",
//     "transform": { "position": [x, y, z], "rotation": [ex, ey, ez] or {x,y,z,w},
//                    "scale": [x, y, z] or one number },
//     "rect": { ...RectTransform fields... },
//     "components": [ { "type": "MonsterComponent", "enabled": true, "speed": 2, ... } ],
//     "children": [ ...nodes... ] }
//
// Every key is optional; a node without "name" takes the name it is given.
// A component whose type is a transform (RectTransform, once registered)
// replaces the node's transform; "rect" is short for a RectTransform written
// first in "components". References are left in the context to resolve once
// the whole file is built (BindContext::RunDeferred).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

class BindContext;
class Node;

class TemplateLoader {
public:
    // A root node and its subtree, or nullptr when `j` is not a node object
    // (after an error). The root is added to the context's roots.
    static std::unique_ptr<Node> BuildTree(const nlohmann::json& j, BindContext& ctx,
                                           std::string_view defaultName);

private:
    static std::unique_ptr<Node> BuildNode(const nlohmann::json& j, BindContext& ctx,
                                           const std::string& parentPath, std::string_view defaultName,
                                           Node* root);
    static void ReadTransform(Node* node, const nlohmann::json& j, BindContext& ctx);
    static void AddComponentFrom(Node* node, const nlohmann::json& entry, BindContext& ctx,
                                 const std::string& nodeWhere);
};
