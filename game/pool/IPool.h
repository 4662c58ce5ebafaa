#pragma once
// What a pooled node's component hears from its pool: it is being handed out
// (ReuseNode) or taken back (RecycleNode), so it can reset itself.
class IPool {
public:
    virtual ~IPool() = default;
    // The node is being taken back: it is already under the pool's node and
    // still shown.
    virtual void RecycleNode() = 0;
    // The node is being handed out: it is already shown and under its new
    // parent.
    virtual void ReuseNode() = 0;
};
