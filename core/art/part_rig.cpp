/*
 * Draws a creature as several sprites that follow its skeleton's current animation. Rig data is
 * read once from JSON into an index that never changes, so the pointers handed out stay valid for
 * the process. Start finds the rig and motion, builds or adopts one child per part, hides the
 * single picture and joins a shared list; a hook run before drawing then poses each active rig in
 * that list. Posing samples a keyframe track by animation time and applies the result about the
 * part's pivot. A missing rig or motion leaves the single picture as it was.
 */
#include "core/art/part_rig.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/anim/animation_state.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/host/settings.h"
#include "platform/ui/draw_list.h"
#include "platform/json/json.h"
#include "platform/ui/sprite_renderer.h"

namespace qv {
namespace {
constexpr size_t kKey = 10;

struct Index {
    RigTable table;
    std::unordered_map<std::string, size_t> rigs, motions;
};

Index Load() {
    Index ix;
    const std::string path = Settings::DataRoot() + "/anim/rigs.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) {
        Log::Error("rigs: " + path + " cannot be read; creatures keep one picture");
    } else if (auto st = json::FromJson(ss.str(), ix.table); !st) {
        Log::Error("rigs: " + path + " does not read: " + st.error());
        // A failed parse may have filled part of the table; it is emptied, so lookups find nothing
        // rather than half a rig.
        ix.table = {};
    }
    for (size_t i = 0; i < ix.table.rigs.size(); ++i) ix.rigs.emplace(ix.table.rigs[i].name, i);
    for (size_t i = 0; i < ix.table.motions.size(); ++i) ix.motions.emplace(ix.table.motions[i].name, i);
    return ix;
}

const Index& I() {
    static const Index ix = Load();
    return ix;
}
}  // namespace

const RigTable& Rigs::Table() { return I().table; }

const RigData* Rigs::Find(std::string_view skeleton) {
    auto it = I().rigs.find(std::string(skeleton));
    return it == I().rigs.end() ? nullptr : &I().table.rigs[it->second];
}

const RigMotionData* Rigs::Motion(std::string_view name) {
    auto it = I().motions.find(std::string(name));
    return it == I().motions.end() ? nullptr : &I().table.motions[it->second];
}

const RigAnimationData* Rigs::Animation(const RigMotionData& m, std::string_view name) {
    for (const auto& a : m.animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Blends linearly between the two keys around time and holds the first or last pose outside them.
// Keys at 0 and 2 with x 0 and 1 give u = 0.25 and x = 0.25 at time 0.5. Key times must ascend.
// Angles are blended as plain numbers, so 350 to 10 turns back through 180. No keys give the
// default pose.
PartPose Rigs::Sample(const RigTrackData& track, float time) {
    const auto& k = track.keys;
    const size_t n = k.size() / kKey;
    auto pose = [&](size_t i) {
        const float* p = &k[i * kKey];
        return PartPose{p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]};
    };
    if (n == 0) return {};
    if (time <= k[0] || n == 1) return pose(0);
    for (size_t i = 1; i < n; ++i) {
        float t0 = k[(i - 1) * kKey], t1 = k[i * kKey];
        if (time <= t1) {
            float u = t1 > t0 ? (time - t0) / (t1 - t0) : 1;
            PartPose a = pose(i - 1), b = pose(i);
            auto mix = [u](float x, float y) { return x + (y - x) * u; };
            return {mix(a.x, b.x), mix(a.y, b.y), mix(a.degrees, b.degrees), mix(a.sx, b.sx), mix(a.sy, b.sy),
                    mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
        }
    }
    return pose(n - 1);
}

namespace {
std::vector<PartRig*>& Posed() {
    static std::vector<PartRig*> v;
    return v;
}
void PoseAllForDrawing() {
    for (PartRig* r : Posed())
        if (r->isActiveAndEnabled() && !r->destroyRequested()) r->PoseNow();
}
}  // namespace

PartRig::~PartRig() {
    if (live_.i == SIZE_MAX) return;
    auto& v = Posed();
    // The last rig takes the freed slot and learns its new index, so removal needs no search: from
    // A, B, C, removing A leaves C, B. If this rig is the last, it is assigned to itself and
    // popped.
    v[live_.i] = v.back();
    v[live_.i]->live_.i = live_.i;
    v.pop_back();
}

void PartRig::Start() {
    skeleton_ = GetComponent<SkeletonAnimation>();
    base_ = GetComponent<SpriteRenderer>();
    if (!skeleton_ || !base_) return;
    rig_ = Rigs::Find(skeleton_->skeletonName);
    motion_ = rig_ ? Rigs::Motion(rig_->motion) : nullptr;
    if (!rig_ || !motion_) return;
    const Vector2 size = base_->drawSize();
    parts_.clear();
    for (const RigPartData& p : rig_->parts) {
        // A part must come after its parent in the data; a parent not yet built leaves the part
        // under the creature itself.
        Transform* parent = transform();
        for (const Live& l : parts_)
            if (l.data->name == p.parent) parent = l.transform;
        // A copy of a rigged creature arrives with its parts: they are taken over, not doubled.
        const std::string name = "rig_" + p.name;
        Transform* t = parent->Find(name);
        if (!t) t = GameObject::Create(name, parent)->transform();
        auto* r = t->gameObject()->GetComponent<SpriteRenderer>();
        if (!r) r = t->gameObject()->AddComponent<SpriteRenderer>();
        r->sprite = p.sprite;
        r->size = size;
        parts_.push_back({t, r, &p});
    }
    tracks_.assign(parts_.size(), nullptr);
    // Only its drawing stops: Pose still reads size, colour, flip and sorting from it.
    base_->SetEnabled(false);
    static const bool hooked = (AddBeforeDrawing(PoseAllForDrawing), true);
    (void)hooked;
    if (live_.i == SIZE_MAX) {
        live_.i = Posed().size();
        Posed().push_back(this);
    }
    PoseNow();
}

void PartRig::PoseNow() {
    // parts_ is filled only after a rig and motion were found, so this check also covers motion_
    // below.
    if (parts_.empty() || !skeleton_) return;
    std::string_view name = skeleton_->CurrentAnimationName(0);
    if (name != animationName_) {
        animationName_.assign(name);
        animation_ = Rigs::Animation(*motion_, name);
        for (size_t i = 0; i < parts_.size(); ++i) {
            tracks_[i] = nullptr;
            if (animation_)
                for (const auto& tr : animation_->tracks)
                    if (tr.part == parts_[i].data->name) tracks_[i] = &tr;
        }
    }
    Pose(skeleton_->CurrentAnimationTime(0));
}

void PartRig::Pose(float time) {
    const Vector2 size = base_->drawSize();
    const Color tint = base_->color * skeleton_->skeleton()->color;
    const float flip = base_->flipX ? -1.f : 1.f;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Live& l = parts_[i];
        PartPose p = tracks_[i] ? Rigs::Sample(*tracks_[i], time) : PartPose{};
        // Turn and scale about the pivot: the part's centre moves by pivot - R S pivot.
        const float px = l.data->pivotX * size.x * flip, py = l.data->pivotY * size.y;
        const float rad = p.degrees * flip * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
        const float qx = px * p.sx, qy = py * p.sy;
        // The pivot stays in place: with pivot x 50, scale 2 and no turn, qx is 100 and the centre
        // moves to 50 - 100 = -50, so the pivot, now 100 from it, is still at 50. Flipping mirrors
        // the x offsets and the turn.
        l.transform->localPosition = {p.x * size.x * flip + px - (c * qx - s * qy), p.y * size.y + py - (s * qx + c * qy), 0};
        l.transform->localRotation = Quaternion::Euler(0, 0, p.degrees * flip);
        l.transform->localScale = {p.sx, p.sy, 1};
        SpriteRenderer* r = l.renderer;
        r->color = Color{tint.r * std::min(p.r, 1.f), tint.g * std::min(p.g, 1.f), tint.b * std::min(p.b, 1.f), tint.a * p.a};
        r->flipX = base_->flipX;
        if (r->sortingLayerName != base_->sortingLayerName) r->sortingLayerName = base_->sortingLayerName;
        r->sortingOrder = base_->sortingOrder;
        r->SetEnabled(true);
    }
}

}  // namespace qv
