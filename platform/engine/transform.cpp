/*
 * Stores local position, rotation and scale, and works out world values on demand by climbing the
 * parent chain, so moving a parent needs no update of its children. The setters for world values
 * turn them back into local ones through the same chain. SetParent changes the links and keeps
 * parent_ and the parents' children_ in step; the order of children_ is the sibling order.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace qv {

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    return parent_->TransformPoint(localPosition);
}
void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}
void Transform::SetRotation(Quaternion world) {
    localRotation = parent_ ? Quaternion::Euler(world.euler - parent_->rotation().euler) : world;
}
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation * Vector3::Scale(local, localScale) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}
// Undoes TransformPoint in reverse order: outermost parent first, then offset, z angle and scale.
// With offset 10, scale 2 and no rotation, 14 becomes (14 - 10) / 2 = 2; a zero scale gives 0
// instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Quaternion::Euler(0, 0, -localRotation.euler.z) * (p - localPosition);
    auto div = [](float a, float s) { return s != 0 ? a / s : 0.f; };
    return {div(p.x, localScale.x), div(p.y, localScale.y), div(p.z, localScale.z)};
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && (p == this || p->IsChildOf(this))) return;  // no cycles
    // Taken before the links change, because these getters read through parent_.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    }
    parent_ = p;
    ++hierarchyVersion_;
    GameObject* g = gameObject();
    if (p) {
        p->children_.push_back(this);
        // The subtree moves to the parent's scene.
        std::function<void(Transform*)> setScene = [&](Transform* t) {
            t->gameObject()->scene_ = p->gameObject()->scene_;
            for (auto* c : t->children_) setScene(c);
        };
        setScene(this);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // World scale 6 under a parent of 3 stores 2; on an axis where the parent's scale is 0 the
        // world value itself is stored.
        auto div = [](float a, float s) { return s != 0 ? a / s : a; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Comes last because it may run callbacks, which then see the finished links and pose.
    World::I().RefreshActive(g);
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < int(children_.size()) ? children_[size_t(i)] : nullptr;
}
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // Empty parts are skipped, so "a//b" finds the same as "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->gameObject()->name == part && !c->gameObject()->destroyRequested()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}
Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}
int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = gameObject()->scene() ? gameObject()->scene()->GetRootGameObjects() : std::vector<GameObject*>{};
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return int(i);
        return 0;
    }
    auto& ch = parent_->children_;
    return int(std::find(ch.begin(), ch.end(), this) - ch.begin());
}
void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& ch = parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    // Clamped against the size after removal: moving A in A, B, C to 3 gives 2, hence B, C, A.
    i = std::clamp(i, 0, int(ch.size()));
    ch.insert(ch.begin() + i, this);
}
void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}
void Transform::DetachChildren() {
    // A copy, because SetParent takes each child out of children_ during the loop.
    auto kids = children_;
    for (auto* c : kids) c->SetParent(nullptr, true);
}

}  // namespace qv
