#pragma once
// Base of every scene object and component, and Ref<T>: a checked weak handle that
// reads as null once its object has been destroyed.
#include <memory>
#include <string>
#include <type_traits>

namespace qv {

class Object;

// Shared by an object and every Ref to it; the object clears it when it is destroyed.
struct ObjectLife {
    Object* ptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with its own identity (used when cloning components).
    Object(const Object&);
    Object& operator=(const Object&) = delete;

    // True until the object is actually destroyed (end of the frame after Destroy).
    bool alive() const { return life_->ptr != nullptr; }
    // True once Destroy was asked for (the object still works until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    uint64_t instanceId() const { return id_; }

protected:
    void markDead() { life_->ptr = nullptr; }
    bool destroyRequested_ = false;
    friend class World;

private:
    std::shared_ptr<ObjectLife> life_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? p->life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : life_(o.lifeBlock()) {}

    T* get() const { return life_ && life_->ptr ? static_cast<T*>(life_->ptr) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); }
    const std::shared_ptr<ObjectLife>& lifeBlock() const { return life_; }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace qv
