#pragma once
// Component: behaviour attached to a GameObject, with the engine's lifecycle callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/method_table.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);  // a clone of the same class: the same phases
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the engine's order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine runs these only on components whose class overrides them: the base bodies
    // below tell it so the first time they run, and the component leaves that phase's list.
    // An override therefore never calls Component's own FixedUpdate, Update or LateUpdate.
    virtual void FixedUpdate() { NoPhase(kFixedPhase); }
    virtual void Update() { NoPhase(kUpdatePhase); }
    virtual void LateUpdate() { NoPhase(kLatePhase); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Contacts, delivered after the physics step. As with the phases above, the base bodies
    // tell the engine the class has no such callback, and it is not called with them again.
    enum ContactCallback : uint8_t { kCollisionEnter, kCollisionStay, kCollisionExit, kTriggerEnter, kTriggerStay, kTriggerExit };
    virtual void OnTriggerEnter2D(Collider2D* other) { NoContact(kTriggerEnter); }
    virtual void OnTriggerStay2D(Collider2D* other) { NoContact(kTriggerStay); }
    virtual void OnTriggerExit2D(Collider2D* other) { NoContact(kTriggerExit); }
    virtual void OnCollisionEnter2D(const Collision2D& c) { NoContact(kCollisionEnter); }
    virtual void OnCollisionStay2D(const Collision2D& c) { NoContact(kCollisionStay); }
    virtual void OnCollisionExit2D(const Collision2D& c) { NoContact(kCollisionExit); }
    bool MayTakeContact(ContactCallback k) const { return (contacts_ >> k) & 1u; }

    // Classes the interface walks every frame look for, marked by their own constructors: a
    // failed dynamic_cast compares type names and was most of a touch frame's cost.
    enum Kind : uint8_t { kRectTransformKind = 1, kCanvasKind = 2, kCanvasGroupKind = 4, kMaskKind = 8, kGraphicKind = 16,
                       kCanvasScalerKind = 32 };
    bool IsKind(Kind k) const { return (kinds_ & k) != 0; }

    // The names this class answers to (QV_METHODS); null when it has none.
    virtual const MethodTableBase* methodTable() const { return nullptr; }

    // Routines.
    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Delayed and repeating calls by method name (scaled time).
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // To every component of this object that has the method.
    void SendMessage(const std::string& method, const MethodArg& arg = {}) const;

    // Lookups on the own object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Engine bookkeeping.
    static constexpr uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4, kStartList = 8;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not; set through World
    bool dying_ = false;          // in the batch World::DestroyNow is taking down
    uint64_t order_ = 0;          // creation order, the Update order
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;

protected:
    uint8_t kinds_ = 0;

private:
    friend class GameObject;
    friend class World;
    void NoPhase(uint8_t phase);
    void NoContact(ContactCallback k) { contacts_ &= uint8_t(~(1u << k)); }
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    uint8_t phases_ = kFixedPhase | kUpdatePhase | kLatePhase;  // the phases its class may override
    uint8_t listed_ = 0;                                        // the engine lists it is in
    uint8_t contacts_ = 0x3f;                                   // the contact callbacks it may have
};

}  // namespace qv
