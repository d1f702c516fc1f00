/*
 * Stores named parameters and the last requested state, and logs each setter, play and rebind call
 * as a line of text. Setters go through param(), which creates a missing entry, while getters go
 * through find(), which leaves the list untouched and lets them fall back to false or zero.
 */
#include "platform/anim/animator.h"

#include <sstream>

namespace qv {
namespace {
constexpr size_t kHistory = 256;

std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// The reference points into params_, so use it before another parameter is added, which may move
// the storage.
Animator::Param& Animator::param(const std::string& name, Type t) {
    for (auto& p : params_)
        if (p.name == name) {
            // The last setter decides the type; values stored earlier in the other fields stay.
            p.type = t;
            return p;
        }
    params_.push_back({name, t});
    return params_.back();
}

const Animator::Param* Animator::find(const std::string& name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::record(std::string line) {
    if (history_.size() >= kHistory) history_.erase(history_.begin(), history_.begin() + kHistory / 2);
    history_.push_back(std::move(line));
}

void Animator::SetBool(const std::string& name, bool v) {
    param(name, Type::Bool).b = v;
    record("SetBool " + name + (v ? " true" : " false"));
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = find(name);
    return p && p->b;
}
void Animator::SetInteger(const std::string& name, int v) {
    param(name, Type::Int).i = v;
    record("SetInteger " + name + " " + std::to_string(v));
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = find(name);
    return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float v) {
    param(name, Type::Float).f = v;
    record("SetFloat " + name + " " + Num(v));
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = find(name);
    return p ? p->f : 0;
}
void Animator::SetTrigger(const std::string& name) {
    param(name, Type::Trigger).b = true;
    record("SetTrigger " + name);
}
void Animator::ResetTrigger(const std::string& name) {
    param(name, Type::Trigger).b = false;
    record("ResetTrigger " + name);
}
bool Animator::GetTrigger(const std::string& name) const {
    const Param* p = find(name);
    // The type check keeps a true bool from reading as a set trigger.
    return p && p->type == Type::Trigger && p->b;
}
bool Animator::HasParameter(const std::string& name) const { return find(name) != nullptr; }

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    state_ = stateName;
    record("Play " + stateName);
}
void Animator::CrossFade(const std::string& stateName, float duration, int layer) {
    state_ = stateName;
    record("CrossFade " + stateName + " " + Num(duration));
}
void Animator::Rebind() {
    params_.clear();
    state_.clear();
    // Recorded after the clearing; the history itself survives a rebind.
    record("Rebind");
}

}  // namespace qv
