#pragma once
// Object is the base of nodes, components and assets: a name and a unique id.
// Ref<T> is the weak handle to hold other objects through: it reads as null
// once its object is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

class Object;

namespace detail {
struct ObjectLife {
    Object* object = nullptr;
};
} // namespace detail

class Object {
public:
    explicit Object(std::string name_ = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

    // Destroys a node, component or asset at the end of the frame.
    static void Destroy(Object* object);
    // Destroys at once (tools and tests; play code uses Destroy).
    static void DestroyImmediate(Object* object);

protected:
    // Called by Destroy; nodes and components queue themselves, others delete.
    virtual void OnDestroyRequested();
    virtual void DestroyNow();

private:
    uint64_t id_;
    std::shared_ptr<detail::ObjectLife> life_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        life_ = object ? static_cast<const Object*>(object)->life() : nullptr;
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
};
