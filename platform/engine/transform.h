#pragma once
// Position, rotation and scale in a parent-child tree; the first component of every object.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace qv {

class Transform : public Component {
public:
    Transform() = default;
    // A copy keeps the local values, never the place in the tree.
    Transform(const Transform& o)
        : Component(o), localPosition(o.localPosition), localRotation(o.localRotation), localScale(o.localScale) {}

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().euler; }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.euler; }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 lossyScale() const;
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    void Translate(Vector3 d) { SetPosition(position() + d); }
    void Rotate(float zDegrees) { localRotation.euler.z += zDegrees; }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names "a/b/c"; inactive children included.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* p) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    // Changes whenever any transform gets another parent: what was found along a parent chain
    // still holds while it stays.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
    static inline uint64_t hierarchyVersion_ = 0;
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace qv
