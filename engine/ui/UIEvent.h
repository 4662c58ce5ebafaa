#pragma once
// A list of listeners a widget calls (Button::onClick, Toggle::onValueChanged).
// Listeners run in the order they were added. A listener may add or remove
// listeners while the event runs; the change applies from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

template <typename... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e.listener) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};
