/*
 * Keeps the list of playing voices with their timing and mirrors starts, stops, volumes and pauses
 * to the backend. Source playback and sourceless one-shots both go through Start, which hands the
 * sound to the backend and appends a voice. A frame hook runs Tick, which advances the voices and
 * drops the finished ones. So whether a sound is playing follows from frame time and clip length,
 * not from the device.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_internal.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace qv {

float AudioListener::volume = 1;
bool AudioListener::pause = false;

namespace detail {
namespace {

struct Voice {
    int id;
    AudioSource* src;  // null for one-shots of no source
    AudioClip* clip;
    double remaining;  // clip seconds left (not used while looping)
    double played;     // clip seconds played
    float pitch;       // of a sourceless voice
    float scale;       // one-shot volume scale, or the volume of a sourceless voice
    bool loop;
    bool oneShot;
    bool paused;
    // The volume last sent to the backend, so Tick sends only changes.
    float lastVolume;
};

struct Core {
    std::unique_ptr<AudioBackend> backend;
    std::vector<Voice> voices;
    int nextId = 1;
    bool hooked = false;
    bool listenerPaused = false;
    bool sdl = false;
};

Core& C() {
    static auto* c = new Core;  // sources may be destroyed after static teardown began
    return *c;
}

void Tick();

void EnsureReady() {
    Core& c = C();
    // The hook is added once and survives a change of backend, because Tick looks the backend up
    // on each run.
    if (!c.hooked) {
        c.hooked = true;
        // First in the frame, so a sound started during frame N runs from frame N + 1.
        Engine::AddHook(FramePhase::Input, [] { Tick(); }, -1000);
    }
    if (!c.backend) {
        c.backend.reset(NewNullBackend());
        c.sdl = false;
    }
}

float Listener() { return std::clamp(AudioListener::volume, 0.f, 1.f); }

// Reads the source live, so a volume or mute change reaches voices already playing. Source volume
// 0.8, scale 0.5 and listener 0.5 give 0.2.
float Effective(const Voice& v) {
    float vol = v.src ? (v.src->mute ? 0.f : v.src->volume() * v.scale) : v.scale;
    return std::clamp(vol, 0.f, 1.f) * Listener();
}

// The absolute value makes a negative pitch count down too, so the voice still ends.
double PitchOf(const Voice& v) { return std::fabs(v.src ? v.src->pitch() : v.pitch); }

void StopVoiceAt(size_t i) {
    Core& c = C();
    c.backend->Stop(c.voices[i].id);
    // The last voice fills the gap, so order is not kept and a loop must look at index i again
    // instead of advancing. References into the vector are stale afterwards.
    c.voices[i] = c.voices.back();
    c.voices.pop_back();
}

void Tick() {
    Core& c = C();
    if (!c.backend) return;
    if (AudioListener::pause != c.listenerPaused) {
        c.listenerPaused = AudioListener::pause;
        c.backend->SetPaused(c.listenerPaused);
    }
    // Unscaled, so sounds keep running while game time is slowed or stopped.
    const double dt = Time::unscaledDeltaTime;
    for (size_t i = 0; i < c.voices.size();) {
        Voice& v = c.voices[i];
        const float eff = Effective(v);
        if (eff != v.lastVolume) {
            v.lastVolume = eff;
            c.backend->SetVolume(v.id, eff);
        }
        // Checked after the volume step, so a change made during a pause still reaches the
        // backend.
        if (c.listenerPaused || v.paused) {
            ++i;
            continue;
        }
        // A 1 s clip at pitch 2 with frames of 0.25 s uses 0.5 s per frame and ends on the second.
        const double step = dt * PitchOf(v);
        v.played += step;
        if (!v.loop) {
            v.remaining -= step;
            if (v.remaining <= 1e-9) {
                StopVoiceAt(i);
                continue;
            }
        }
        ++i;
    }
}

void Start(AudioSource* src, AudioClip* clip, float scale, float pitch, bool oneShot, bool loop, Vector3 pos) {
    EnsureReady();
    Core& c = C();
    const bool music = src && src->music && !oneShot;
    // Comes before length() is read below, so a length set during preparation is the one counted
    // down.
    c.backend->Prepare(*clip, music);
    Voice v{};
    v.id = c.nextId++;
    v.src = src;
    v.clip = clip;
    v.remaining = clip->length();
    v.played = 0;
    v.pitch = pitch;
    v.scale = scale;
    v.loop = loop;
    v.oneShot = oneShot;
    v.paused = false;
    v.lastVolume = Effective(v);

    PlayRecord rec;
    rec.clip = clip->path();
    rec.pitch = src ? src->pitch() : pitch;
    // Leaves out the listener and mute, which is recorded separately; lastVolume, sent alongside,
    // includes both.
    rec.volume = src ? std::clamp(src->volume() * scale, 0.f, 1.f) : std::clamp(scale, 0.f, 1.f);
    rec.source = src ? src->gameObject()->name : std::string();
    rec.kind = music ? PlayKind::Music : oneShot ? PlayKind::OneShot : PlayKind::Source;
    rec.loop = loop;
    rec.muted = src && src->mute;
    rec.hasFile = clip->hasFile();
    rec.position = pos;
    rec.frame = Time::frameCount;
    c.backend->Start(v.id, *clip, rec, v.lastVolume);
    // Tick reports a listener pause only when it changes, so a voice started during one must be
    // held here.
    if (c.listenerPaused) c.backend->SetVoicePaused(v.id, true);
    c.voices.push_back(v);
}

}  // namespace

void SourcePlay(AudioSource* s, AudioClip* clip, float volumeScale, bool oneShot) {
    if (!clip) return;
    EnsureReady();
    Core& c = C();
    // Only the main clip is replaced; one-shots of the same source play on and may overlap.
    if (!oneShot)
        for (size_t i = 0; i < c.voices.size();) {
            if (c.voices[i].src == s && !c.voices[i].oneShot)
                StopVoiceAt(i);
            else
                ++i;
        }
    Start(s, clip, oneShot ? volumeScale : 1.f, 1.f, oneShot, !oneShot && s->loop, s->transform()->position());
}

void SourceStop(AudioSource* s) {
    Core& c = C();
    if (!c.backend) return;
    for (size_t i = 0; i < c.voices.size();) {
        // Unlike the replacement in SourcePlay, this ends the source's one-shots as well.
        if (c.voices[i].src == s)
            StopVoiceAt(i);
        else
            ++i;
    }
}

void SourcePause(AudioSource* s, bool paused) {
    Core& c = C();
    for (auto& v : c.voices)
        if (v.src == s && v.paused != paused) {
            v.paused = paused;
            // Resuming a source must not make it sound while the listener is paused.
            c.backend->SetVoicePaused(v.id, paused || c.listenerPaused);
        }
}

bool SourcePlaying(const AudioSource* s) {
    // A listener pause leaves v.paused alone, so the source still counts as playing during it.
    for (auto& v : C().voices)
        if (v.src == s && !v.paused) return true;
    return false;
}

float SourceTime(const AudioSource* s) {
    for (auto& v : C().voices)
        if (v.src == s && !v.oneShot) {
            const double len = v.clip->length();
            // A loop reports its position within the clip: 2.5 s played of a 1 s clip gives 0.5.
            // The length test keeps fmod from dividing by zero.
            return float(v.loop && len > 0 ? std::fmod(v.played, len) : v.played);
        }
    return 0;
}

void SourceGone(AudioSource* s) { SourceStop(s); }

}  // namespace detail

using detail::C;

void Audio::UseNull() {
    // Voice ids belong to the current backend, so they are stopped before it is closed and
    // replaced.
    StopAll();
    auto& c = C();
    if (c.backend) c.backend->Close();
    c.backend.reset(detail::NewNullBackend());
    c.sdl = false;
    c.listenerPaused = false;
    detail::EnsureReady();
}

bool Audio::UseSdl() {
    StopAll();
    auto& c = C();
    if (c.backend) c.backend->Close();
    // The old backend is destroyed before the new one is created, so the two never coexist.
    c.backend.reset();
    c.listenerPaused = false;
    if (detail::AudioBackend* b = detail::NewSdlBackend()) {
        c.backend.reset(b);
        c.sdl = true;
        detail::EnsureReady();
        return true;
    }
    Log::Info("audio: no sound device; sounds are recorded, not played");
    c.backend.reset(detail::NewNullBackend());
    c.sdl = false;
    detail::EnsureReady();
    return false;
}

const char* Audio::backendName() {
    detail::EnsureReady();
    return C().backend->name();
}

bool Audio::usingSdl() { return C().sdl; }

void Audio::Shutdown() { UseNull(); }

void Audio::PlayOneShot(AudioClip* clip, float volume) { PlayClipAtPoint(clip, Vector3{}, volume); }

void Audio::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) return;
    detail::Start(nullptr, clip, volume, 1.f, true, false, position);
}

void Audio::StopAll() {
    auto& c = C();
    if (!c.backend) {
        c.voices.clear();
        return;
    }
    while (!c.voices.empty()) detail::StopVoiceAt(c.voices.size() - 1);
}

int Audio::playingVoices() { return int(C().voices.size()); }

}  // namespace qv
