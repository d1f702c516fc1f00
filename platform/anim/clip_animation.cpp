/*
 * Runs a clock over one clip at a time and sends the clip's table events as the clock passes them.
 * Play copies the clip's length and looping into the running state, and Update then works from
 * those copies. Event handlers may call back into Play or Stop, so Update checks the state again
 * after sending.
 */
#include "platform/anim/clip_animation.h"

#include <cmath>

#include "platform/anim/anim_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace qv {
namespace {
constexpr double kEps = 1e-5;

const AnimationData* TableClip(const std::string& table, const std::string& name) {
    const SkeletonData* d = AnimData::FindSkeleton(table);
    return d ? d->FindAnimation(name) : nullptr;
}

// The first value that is set wins, in the order string, float, int; a zero number counts as no
// argument.
MethodArg EventArg(const AnimEvent& e) {
    if (!e.stringValue.empty()) return e.stringValue;
    if (e.floatValue != 0) return e.floatValue;
    if (e.intValue != 0) return e.intValue;
    return {};
}
}  // namespace

const Animation::Clip* Animation::own(const std::string& name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::AddClip(const std::string& name, float length, bool loop) {
    // Redefining a clip does not alter a run in progress; the new length counts from the next
    // Play.
    for (auto& c : clips_)
        if (c.name == name) {
            c.length = length;
            c.loop = loop;
            return;
        }
    clips_.push_back({name, length, loop});
}

float Animation::ClipLength(const std::string& name) const {
    if (auto* c = own(name)) return c->length;
    if (auto* a = TableClip(table, name)) return a->duration;
    return AnimData::kDefaultDuration;
}

bool Animation::ClipLoops(const std::string& name) const {
    if (auto* c = own(name)) return c->loop;
    if (auto* a = TableClip(table, name)) return a->loop;
    return false;
}

bool Animation::Play(const std::string& name) {
    const std::string& n = name.empty() ? clip : name;
    if (n.empty()) return false;
    current_ = n;
    length_ = ClipLength(n);
    loop_ = ClipLoops(n);
    time_ = 0;
    playing_ = true;
    // Makes events at time 0 due in the first Update.
    fresh_ = true;
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    fade_ = fadeLength;
    Play(name);
}

void Animation::Stop() {
    // current_ is kept, so currentClip() still names the stopped clip.
    playing_ = false;
    time_ = 0;
}

void Animation::Stop(const std::string& name) {
    if (current_ == name) Stop();
}

void Animation::Rewind() {
    time_ = 0;
    fresh_ = true;
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
    if (!playing_) return;
    const double from = time_;
    const double to = from + double(Time::deltaTime) * speed;
    const bool fresh = fresh_;
    // Cleared before events go out, so a handler that calls Play or Rewind can set it again for
    // the next frame.
    fresh_ = false;
    const AnimationData* data = TableClip(table, current_);
    // A copy, because a handler may change current_.
    const std::string playing = current_;
    auto events = [&](double lo, double hi, bool withLo) {
        if (!data) return;
        for (const AnimEvent& e : data->events) {
            // Stopping here relies on the table's events being in ascending time.
            if (e.time > hi + kEps) break;
            // The range excludes lo and includes hi, so an event on a frame boundary is sent once;
            // withLo adds the start itself.
            if (e.time > lo + kEps || (withLo && e.time >= lo - kEps)) gameObject()->SendMessage(e.name, EventArg(e));
        }
    };
    if (length_ <= kEps) {
        events(from, to, fresh);
        if (!loop_) Stop();
        return;
    }
    if (!loop_) {
        events(from, std::min(to, length_), fresh);
        if (current_ != playing || !playing_) return;  // an event handler played something else
        if (to + kEps >= length_) Stop();
        else time_ = to;
        return;
    }
    double lo = std::fmod(from, length_);
    double hi = lo + (to - from);
    bool withLo = fresh;
    // With length 1, from 0.9 and a step of 0.3, hi is 1.2: the first pass covers 0.9 to 1, then 0
    // to 0.2 remains, start included.
    for (int loops = 0; hi + kEps >= length_ && loops < 1000; ++loops) {
        events(lo, length_, withLo);
        if (current_ != playing || !playing_) return;
        hi -= length_;
        lo = 0;
        withLo = true;
    }
    events(lo, hi, withLo);
    // hi can end just below zero when the loop end was reached within kEps.
    if (current_ == playing && playing_) time_ = hi < 0 ? 0 : hi;
}

}  // namespace qv
