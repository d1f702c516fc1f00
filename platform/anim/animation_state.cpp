/*
 * Plays animations on numbered tracks, each with one current entry and a chain of queued ones.
 * Update advances the tracks, hands over to queued entries and collects what happened into one
 * queue; drain then calls the listeners. Because listeners run only after the tracks have settled,
 * they may start or clear animations themselves, and what they cause is handled by the same drain.
 * Times are kept in each entry's own scaled time and compared with a small tolerance.
 */
#include "platform/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace qv {
namespace {
// Times within this of a boundary count as reached: frame times summed in floats land a
// hair short of exact table times.
constexpr double kEps = 1e-5;
// AnimationName returns a reference, so the empty case needs a string that lives on.
const std::string kEmpty;

// Entries come and go with every animation started: their blocks (entry and count together)
// are kept for the next one instead of going back to the heap.
template <class T> struct EntryBlocks {
    using value_type = T;
    EntryBlocks() = default;
    // allocate_shared rebinds the allocator to its own combined block type, which needs this
    // conversion.
    template <class U> EntryBlocks(const EntryBlocks<U>&) {}
    // Each T has its own list, so blocks in one list all have the size that allocate hands out for
    // a single T.
    static std::vector<void*>& Free() {  // the engine's thread only; kept to the end
        static auto* v = new std::vector<void*>;
        return *v;
    }
    T* allocate(size_t n) {
        auto& f = Free();
        if (n == 1 && !f.empty()) {
            void* p = f.back();
            f.pop_back();
            return static_cast<T*>(p);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n == 1) Free().push_back(p);
        else ::operator delete(p);
    }
    template <class U> bool operator==(const EntryBlocks<U>&) const { return true; }
};
}  // namespace

// ---- TrackEntry ----

const std::string& TrackEntry::AnimationName() const { return animation ? animation->name : kEmpty; }

float TrackEntry::AnimationTime() const {
    const double d = Duration();
    // Also keeps fmod from dividing by zero.
    if (d <= 0) return 0;
    if (loop) return float(std::fmod(trackTime, d));
    return float(std::min(trackTime, d));
}

// For a looping entry this turns true after the first pass and stays so while its time grows.
bool TrackEntry::IsComplete() const { return trackTime + kEps >= Duration(); }

void TrackEntry::ClearListeners() {
    Start.Clear();
    Interrupt.Clear();
    End.Clear();
    Complete.Clear();
    Event.Clear();
}

// ---- AnimationState ----

AnimationState::AnimationState(const SkeletonData* data) : data_(data) {
    tracks_.reserve(2);
    queue_.reserve(8);
}

AnimationState::~AnimationState() {
    // Listeners that hold their own entry would keep it alive for ever.
    for (auto& t : tracks_)
        for (TrackEntry* e = t.get(); e; e = e->next.get()) e->ClearListeners();
}

// An unset skeleton is treated like one that lacks the animation: a warning and null.
const AnimationData* AnimationState::find(std::string_view name, const char* op) const {
    const AnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a)
        Log::Warning(std::string("anim: ") + op + ": skeleton '" + (data_ ? data_->name : std::string("?")) +
                     "' has no animation '" + std::string(name) + "'");
    return a;
}

bool AnimationState::validTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Warning("anim: track " + std::to_string(track) + " is out of range");
    return false;
}

void AnimationState::ensureTrack(int track) {
    if (int(tracks_.size()) <= track) tracks_.resize(track + 1);
}

TrackEntryPtr AnimationState::newEntry(int track, const AnimationData* a, bool loop) const {
    auto e = std::allocate_shared<TrackEntry>(EntryBlocks<TrackEntry>{});
    e->animation = a;
    e->trackIndex = track;
    e->loop = loop;
    return e;
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* a = find(name, "SetAnimation");
    return a ? SetAnimation(track, a, loop) : nullptr;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const AnimationData* a, bool loop) {
    if (!a || !validTrack(track)) return nullptr;
    ensureTrack(track);
    // Starting an animation directly also drops whatever was queued behind the old one.
    if (auto& cur = tracks_[track]) disposeNext(*cur);
    TrackEntryPtr e = newEntry(track, a, loop);
    setCurrent(track, e, true);
    // Listeners run before the entry is returned, so a Start listener the caller adds to it
    // afterwards misses this start. Called from inside a listener, this returns at once and the
    // events follow later.
    drain();
    return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationData* a = find(name, "AddAnimation");
    return a ? AddAnimation(track, a, loop, delay) : nullptr;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const AnimationData* a, bool loop, float delay) {
    if (!a || !validTrack(track)) return nullptr;
    ensureTrack(track);
    TrackEntryPtr e = newEntry(track, a, loop);
    TrackEntry* last = tracks_[track].get();
    if (!last) {
        // On an empty track the entry becomes current and raises Start at once; its delay only
        // holds back its time.
        setCurrent(track, e, false);
        e->delay = std::max(0.f, delay);
        drain();
        return e;
    }
    while (last->next) last = last->next.get();
    // A positive delay is a point on the previous entry's track time. Zero or less counts from
    // that entry's end: after a single play of 2 seconds, -0.2 becomes 1.8.
    if (delay <= 0) {
        const double d = last->Duration();
        // For a 2-second loop at time 3, floor(3 / 2) is 1, so the change comes at 2 * (1 + 1) =
        // 4, the end of the running pass. A single play already past its end uses its current
        // time, so the change comes at the next update.
        if (d > 0)
            delay += float(last->loop ? d * (1 + std::floor((last->trackTime + kEps) / d)) : std::max(d, last->trackTime));
        else
            delay = float(last->trackTime);
    }
    e->delay = delay;
    last->next = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= int(tracks_.size()) || !tracks_[track]) return;
    // This handle keeps the entry alive once its slot is emptied.
    TrackEntryPtr cur = tracks_[track];
    disposeNext(*cur);
    tracks_[track] = nullptr;
    cur->ended_ = true;
    queue(Ev::End, cur);
    drain();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < int(tracks_.size()); ++i) {
        if (!tracks_[i]) continue;
        TrackEntryPtr cur = tracks_[i];
        disposeNext(*cur);
        tracks_[i] = nullptr;
        cur->ended_ = true;
        queue(Ev::End, cur);
    }
    // Runs once, after the slots are emptied, so no End listener sees a track still waiting to be
    // cleared.
    drain();
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= int(tracks_.size())) return nullptr;
    return tracks_[track];
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || track >= int(tracks_.size())) return nullptr;
    return tracks_[track].get();
}

void AnimationState::setCurrent(int track, const TrackEntryPtr& e, bool interrupt) {
    TrackEntryPtr old = tracks_[track];
    tracks_[track] = e;
    e->trackIndex = track;
    if (old) {
        old->ended_ = true;
        // The old entry's Interrupt and End are queued ahead of the new entry's Start, and
        // listeners hear them in that order.
        if (interrupt) queue(Ev::Interrupt, old);
        queue(Ev::End, old);
    }
    queue(Ev::Start, e);
}

// Queued entries never started, so they go without an End event; only their listeners are cleared.
void AnimationState::disposeNext(TrackEntry& e) {
    TrackEntryPtr n = std::move(e.next);
    e.next = nullptr;
    while (n) {
        n->ended_ = true;
        n->ClearListeners();
        // Unlinking one entry at a time keeps a long chain from being freed through nested
        // destructors.
        TrackEntryPtr after = std::move(n->next);
        n->next = nullptr;
        n = std::move(after);
    }
}

void AnimationState::Update(float delta) {
    if (delta < 0) delta = 0;
    const double d = double(delta) * timeScale;
    for (int i = 0; i < int(tracks_.size()); ++i)
        if (tracks_[i]) advanceTrack(i, d);
    // Calling listeners here and not in the loop keeps them from replacing entries or resizing
    // tracks_ while a track is being advanced.
    drain();
}

void AnimationState::advanceTrack(int track, double delta) {
    // The track's own handle keeps the entry alive until it ends or hands over, so a plain
    // frame copies no handle (each copy was two atomic counts per creature per frame).
    TrackEntry* e = tracks_[track].get();
    double step = delta * e->timeScale;
    if (e->delay > 0) {
        e->delay -= float(step);
        if (e->delay > kEps) return;
        // The overshoot becomes playing time: a delay of 0.1 and a step of 0.25 leave -0.15, so
        // the entry plays 0.15 in this frame.
        step = std::max(0.0, double(-e->delay));
        e->delay = 0;
    }
    // Each pass runs one entry; a queued entry that takes over gets the time left over.
    for (int pass = 0; pass < 64; ++pass) {
        const double from = e->trackTime;
        const double to = from + step;
        TrackEntry* next = e->next.get();
        const bool handOver = next && to + kEps >= next->delay;
        const double until = handOver ? std::clamp(double(next->delay), from, to) : to;
        e->trackTime = until;
        // Comes before any hand-over, so the outgoing entry's events and Complete are queued ahead
        // of its Interrupt and End.
        collect(tracks_[track], from, until);
        if (!handOver) {
            // Reaching trackEnd empties the slot and raises End without Interrupt.
            if (e->trackTime + kEps >= e->trackEnd) {
                TrackEntryPtr done = std::move(tracks_[track]);
                tracks_[track] = nullptr;
                done->ended_ = true;
                queue(Ev::End, done);
            }
            return;
        }
        // With next->delay at 2, from at 1.9 and a step of 0.3, 0.2 is left over. At a time scale
        // of 2 that is 0.1 unscaled, which is then multiplied by the next entry's own scale.
        const double over = std::max(0.0, to - next->delay);
        const double real = e->timeScale == 0 ? 0 : over / e->timeScale;
        TrackEntryPtr n = std::move(e->next);
        e->next = nullptr;
        // Up to here the delay meant the hand-over point; left in place, the next Update would
        // count it down and hold the entry back.
        n->delay = 0;
        setCurrent(track, n, true);
        e = n.get();
        step = real * e->timeScale;
    }
}

void AnimationState::collect(const TrackEntryPtr& e, double from, double to) {
    const AnimationData* a = e->animation;
    // Only an entry's first window includes its lower edge, so that an event at time 0 fires.
    const bool fresh = e->fresh_;
    e->fresh_ = false;
    if (!a) return;
    auto events = [&](double lo, double hi, bool withLo) {
        for (const AnimEvent& ev : a->events) {
            const double t = ev.time;
            if (t > hi + kEps) break;
            // Windows exclude lo and include hi: an event at 0.4 fires in the frame ending at 0.4
            // and not again in the one starting there.
            if (t > lo + kEps || (withLo && t >= lo - kEps)) queue(Ev::Event, e, &ev);
        }
    };
    const double d = a->duration;
    // A loop of practically no length is played as a single pass, since the loop arithmetic below
    // divides by d.
    if (!e->loop || d <= kEps) {
        events(from, to, fresh);
        // Track time runs on past the end, so the flag limits Complete to once.
        if (!e->completed_ && to + kEps >= d) {
            e->completed_ = true;
            queue(Ev::Complete, e);
        }
        return;
    }
    // With d at 1, from at 1.8 and to at 3.1, the windows are 0.8 to 1, 0 to 1 and 0 to 0.1, with
    // a Complete after each of the first two.
    double loopStart = std::floor((from + kEps) / d) * d;
    double lo = from - loopStart;
    bool withLo = fresh;
    for (int loops = 0; loops < 1000; ++loops) {
        const double loopEnd = loopStart + d;
        if (to + kEps < loopEnd) {
            events(lo, to - loopStart, withLo);
            return;
        }
        events(lo, d, withLo);
        queue(Ev::Complete, e);
        loopStart = loopEnd;
        lo = 0;
        withLo = true;  // the next loop's events at time 0 fall at the boundary just passed
    }
}

void AnimationState::queue(Ev type, const TrackEntryPtr& e, const AnimEvent* ev) { queue_.push_back({type, e, ev}); }

void AnimationState::drain() {
    if (draining_) return;  // the outer drain picks up what listeners queue
    draining_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Copied, because a listener may add to queue_ and so move its storage; the index loop
        // copes with that growth too.
        Queued q = queue_[i];
        TrackEntry& e = *q.entry;
        switch (q.type) {
            case Ev::Start:
                e.Start.Invoke(e);
                Start.Invoke(e);
                break;
            case Ev::Interrupt:
                e.Interrupt.Invoke(e);
                Interrupt.Invoke(e);
                break;
            case Ev::End:
                e.End.Invoke(e);
                End.Invoke(e);
                // End is an entry's last event, and clearing here also releases listeners that
                // hold the entry itself.
                e.ClearListeners();
                break;
            case Ev::Complete:
                e.Complete.Invoke(e);
                Complete.Invoke(e);
                break;
            case Ev::Event:
                e.Event.Invoke(e, *q.event);
                Event.Invoke(e, *q.event);
                break;
        }
    }
    queue_.clear();
    draining_ = false;
}

}  // namespace qv
