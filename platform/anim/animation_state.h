#pragma once
// Tracks of animations over time for one skeleton: set or queue an animation per track,
// time scales, and the listener events the game waits on (start, interrupt, end, complete
// at every loop end, named events at their table times). Listeners run after the state
// has been advanced, in the order the events happened; a listener may set animations.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_data.h"
#include "platform/anim/callbacks.h"

namespace qv {

class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class TrackEntry {
public:
    const AnimationData* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1;
    // Seconds of this entry's own time (scaled by every time scale) since it began.
    double trackTime = 0;
    // While queued: the previous entry's track time at which this one takes over.
    // While current: seconds still to wait before its time runs.
    float delay = 0;
    // Track time after which the entry leaves its track (never by default).
    float trackEnd = std::numeric_limits<float>::max();
    TrackEntryPtr next;  // the entry queued after this one

    const std::string& AnimationName() const;
    float Duration() const { return animation ? animation->duration : 0; }
    // Time inside the animation: wraps for a looping entry, holds at the end otherwise.
    float AnimationTime() const;
    // The animation has reached its end at least once.
    bool IsComplete() const;
    bool isEnded() const { return ended_; }

    Callbacks<TrackEntry&> Start, Interrupt, End, Complete;
    Callbacks<TrackEntry&, const AnimEvent&> Event;

private:
    friend class AnimationState;
    void ClearListeners();
    bool fresh_ = true;       // no time has run yet: events at time 0 are still due
    bool completed_ = false;  // a non-looping entry has raised its completion
    bool ended_ = false;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 32;

    explicit AnimationState(const SkeletonData* data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float timeScale = 1;
    const SkeletonData* Data() const { return data_; }

    // Replaces the track's animation (and drops what was queued on it). An unknown name is
    // warned and leaves the track as it was; the result is then null.
    TrackEntryPtr SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntryPtr SetAnimation(int track, const AnimationData* animation, bool loop);
    // Queues after the last entry of the track. delay <= 0: when the last entry ends (its
    // current loop, for a looping one), moved by delay; delay > 0: that long after the last
    // entry begins. On an empty track it starts after delay.
    TrackEntryPtr AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const AnimationData* animation, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntryPtr GetCurrent(int track) const;
    const TrackEntry* Current(int track) const;  // the same without a handle (for drawing)
    int TrackCount() const { return int(tracks_.size()); }

    // Advances every track by delta seconds (times timeScale) and raises the events.
    void Update(float delta);

    Callbacks<TrackEntry&> Start, Interrupt, End, Complete;
    Callbacks<TrackEntry&, const AnimEvent&> Event;

private:
    enum class Ev { Start, Interrupt, End, Complete, Event };
    struct Queued {
        Ev type;
        TrackEntryPtr entry;
        const AnimEvent* event;
    };
    const AnimationData* find(std::string_view name, const char* op) const;
    bool validTrack(int track) const;
    void ensureTrack(int track);
    TrackEntryPtr newEntry(int track, const AnimationData* a, bool loop) const;
    void setCurrent(int track, const TrackEntryPtr& entry, bool interrupt);
    void disposeNext(TrackEntry& e);
    void advanceTrack(int track, double delta);
    void collect(const TrackEntryPtr& e, double from, double to);
    void queue(Ev type, const TrackEntryPtr& e, const AnimEvent* ev = nullptr);
    void drain();

    const SkeletonData* data_;
    std::vector<TrackEntryPtr> tracks_;
    std::vector<Queued> queue_;
    bool draining_ = false;
};

}  // namespace qv
