#pragma once
// The state of one asset file being read: where in the file the reader is
// (for error messages naming file, node, component and field), the node
// tree that "#path" references resolve against, and the references left to
// resolve once everything exists.
//
// Messages read: "[Resources]: Prefabs/Monster1.json: node 'Monster1/Body',
// component MonsterComponent, field 'speed': expected a number, got \"fast\"".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Component;
class Node;

class BindContext {
public:
    // `file` is the asset file as written in messages ("Prefabs/Monster1.json").
    explicit BindContext(std::string file);

    const std::string& file() const { return file_; }

    // What is being read: "node 'Monster1/Body', component MonsterComponent".
    void SetWhere(std::string where) { where_ = std::move(where); }
    const std::string& where() const { return where_; }

    // The field path below `where`: "tableList", "[3]", "speed" give
    // "tableList[3].speed".
    void PushField(std::string_view fieldName);
    void PushIndex(size_t index);
    void Pop();
    class FieldScope {
    public:
        FieldScope(BindContext& ctx, std::string_view fieldName) : ctx_(ctx) { ctx_.PushField(fieldName); }
        FieldScope(BindContext& ctx, size_t index) : ctx_(ctx) { ctx_.PushIndex(index); }
        ~FieldScope() { ctx_.Pop(); }
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        BindContext& ctx_;
    };

    // "node 'A/B', component X, field 'list[2].speed'" (the parts there are).
    std::string Location() const;
    // Logs one error at the current location.
    void Error(std::string_view message);
    // Logs one error at a location taken earlier (deferred references).
    void ErrorAt(std::string_view location, std::string_view message);
    // Logs an error about the file itself.
    void FileError(std::string_view message);
    int errors() const { return errors_; }

    // Node trees: "#path" resolves from the root holding the reference,
    // "#/Root/path" from the roots of the file (scenes have several).
    void AddRoot(Node* root) { roots_.push_back(root); }
    void SetCurrentRoot(Node* root) { currentRoot_ = root; }
    Node* currentRoot() const { return currentRoot_; }
    bool hasTree() const { return currentRoot_ != nullptr; }
    // Resolves a "#..." reference. A ":TypeName" suffix is cut off into
    // `typeName`. Returns nullptr with the reason in `why`.
    Node* ResolveNode(std::string_view reference, Node* fromRoot, std::string& typeName,
                      std::string& why) const;
    // The first component on `node` whose registered type name is `typeName`.
    static Component* FindComponentByTypeName(const Node* node, std::string_view typeName);
    // "Monster1/Body": the node's path from the top of its tree.
    static std::string NodePath(const Node* node);

    // Work to do once the whole file is built (reference resolution).
    void Defer(std::function<void()> fixup) { deferred_.push_back(std::move(fixup)); }
    void RunDeferred();

private:
    std::string file_;
    std::string where_;
    std::vector<std::string> fieldPath_;
    std::vector<Node*> roots_;
    Node* currentRoot_ = nullptr;
    std::vector<std::function<void()>> deferred_;
    int errors_ = 0;
};
