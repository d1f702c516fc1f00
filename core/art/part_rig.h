#pragma once
// The skeletal-animation stand-in made visible: a drawn creature is a few parts (body, face,
// gear; sprites over the same box) that move, turn, scale and tint as its skeleton's current
// animation says. The rigs and their motions are designer data, data/anim/rigs.json, written
// by tools/gen_art.py. A skeleton without a rig keeps its one picture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace qv {
class SkeletonAnimation;
class SpriteRenderer;
class Transform;

struct RigPartData {
    std::string name, sprite, parent;  // parent: "" for the root part
    float pivotX = 0, pivotY = 0;      // fractions of the box from its centre, y up
    template <class V> void fields(V& v) {
        v("name", name); v("sprite", sprite); v("parent", parent); v("pivotX", pivotX); v("pivotY", pivotY);
    }
};
struct RigData {
    std::string name, motion;
    std::vector<RigPartData> parts;
    template <class V> void fields(V& v) { v("name", name); v("motion", motion); v("parts", parts); }
};
struct RigTrackData {
    std::string part;
    std::vector<float> keys;  // ten numbers a key: time, x, y, degrees, sx, sy, r, g, b, a
    template <class V> void fields(V& v) { v("part", part); v("keys", keys); }
};
struct RigAnimationData {
    std::string name;
    float duration = 1;
    std::vector<RigTrackData> tracks;
    template <class V> void fields(V& v) { v("name", name); v("duration", duration); v("tracks", tracks); }
};
struct RigMotionData {
    std::string name;
    std::vector<RigAnimationData> animations;
    template <class V> void fields(V& v) { v("name", name); v("animations", animations); }
};
struct RigTable {
    std::vector<RigData> rigs;
    std::vector<RigMotionData> motions;
    template <class V> void fields(V& v) { v("rigs", rigs); v("motions", motions); }
};

// One part's pose at a time of an animation.
struct PartPose {
    float x = 0, y = 0, degrees = 0, sx = 1, sy = 1, r = 1, g = 1, b = 1, a = 1;
};

class Rigs {
public:
    // The table, read on first use from <data root>/anim/rigs.json (logged when unreadable).
    static const RigTable& Table();
    static const RigData* Find(std::string_view skeleton);
    static const RigMotionData* Motion(std::string_view name);
    static const RigAnimationData* Animation(const RigMotionData& m, std::string_view name);
    static PartPose Sample(const RigTrackData& track, float time);
};

// Sits beside a SkeletonAnimation and the SpriteRenderer that drew its one picture.
// Its parts are posed when a frame is drawn (the picture is all they are for), so frames
// nobody draws, such as headless battles, pay nothing for them.
class PartRig : public Component {
public:
    ~PartRig() override;
    void Start() override;
    // Poses the parts for the skeleton's animation now.
    void PoseNow();

    struct Live {
        Transform* transform = nullptr;
        SpriteRenderer* renderer = nullptr;
        const RigPartData* data = nullptr;
    };
    const std::vector<Live>& parts() const { return parts_; }

private:
    void Pose(float time);
    SkeletonAnimation* skeleton_ = nullptr;
    SpriteRenderer* base_ = nullptr;
    const RigData* rig_ = nullptr;
    const RigMotionData* motion_ = nullptr;
    const RigAnimationData* animation_ = nullptr;
    std::string animationName_;
    std::vector<Live> parts_;
    std::vector<const RigTrackData*> tracks_;  // per part, for the current animation
    // Place in the list of rigs posed at drawing; a copy is not in it until it starts.
    struct Slot {
        size_t i = SIZE_MAX;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    } live_;
};

}  // namespace qv
