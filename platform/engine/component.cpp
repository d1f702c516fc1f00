/*
 * Gives components their shared behaviour, mostly by handing work to the owning GameObject or to
 * the World singleton. Names, tags and active state come from the object, so a component must be
 * attached before they are asked for. World keeps the phase lists, routines and pending invokes; a
 * component adds, marks or searches its own entries there.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace qv {

// Takes over what was learned about the class and the enabled flag. Owner, list membership and
// lifecycle flags keep their defaults, so the clone starts unattached and unlisted.
Component::Component(const Component& o) : Object(o), cloner_(o.cloner_), enabled_(o.enabled_), phases_(o.phases_), contacts_(o.contacts_) {
    kinds_ = o.kinds_;
}
Component::~Component() {
    // World's lists hold plain pointers, so a listed component must leave them before it is gone.
    if (listed_) World::I().Unlist(this);
}

void Component::NoPhase(uint8_t phase) {
    phases_ &= uint8_t(~phase);
    World::I().Unlist(this, phase);
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The flag is stored even when the object is inactive, but no callback runs then.
    if (!gameObject_->activeInHierarchy() || destroyRequested()) return;
    if (on) {
        World::I().Wake(this);
    } else if (enabledCalled_) {
        // OnDisable runs only to match an earlier OnEnable, and the mark is cleared first so that
        // OnDisable already sees it down.
        World::I().SetEnabledCalled(this, false);
        OnDisable();
    }
}
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine r) { return World::I().Start(this, std::move(r)); }
void Component::StopCoroutine(Coroutine c) {
    if (c) World::I().StopRoutine(c.id);
}
void Component::StopAllCoroutines() { World::I().StopRoutinesOf(this); }

void Component::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, -1); }

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    auto* t = methodTable();
    if (!t || !t->Has(method)) {
        Log::Error("Trying to Invoke method: " + gameObject_->name + "." + method + " couldn't be called.");
        return;
    }
    // Due at the current scaled time plus the delay: asked for at 10 with a delay of 2, it is due
    // at 12.
    World::I().invokes.push_back({Ref<Component>(this), method, Time::scaledTimeD + delay, rate, Time::frameCount});
}
void Component::CancelInvoke() {
    // Entries are marked, not erased, so the list does not shift; IsInvoking skips marked ones.
    for (auto& e : World::I().invokes)
        if (e.owner.get() == this) e.cancelled = true;
}
void Component::CancelInvoke(const std::string& method) {
    for (auto& e : World::I().invokes)
        if (e.owner.get() == this && e.method == method) e.cancelled = true;
}
bool Component::IsInvoking(const std::string& method) const {
    for (auto& e : World::I().invokes)
        if (!e.cancelled && e.owner.get() == this && e.method == method) return true;
    return false;
}
bool Component::IsInvoking() const {
    for (auto& e : World::I().invokes)
        if (!e.cancelled && e.owner.get() == this) return true;
    return false;
}
void Component::SendMessage(const std::string& method, const MethodArg& arg) const {
    gameObject_->SendMessage(method, arg);
}

}  // namespace qv
