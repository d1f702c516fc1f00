// The window's sound: SDL_mixer channels for clips and one-shots, the music stream for the
// music source. SDL_mixer has no pitch, so a pitched play uses a resampled copy of the
// clip, made once per clip and pitch step of 0.05.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/backend.h"
#include "platform/engine/log.h"

namespace qv::detail {
namespace {

constexpr int kFrequency = 44100;
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kPitchSteps = 20;  // per 1.0 of pitch

// The chunk plays straight out of pcm, so pcm must neither be resized nor freed while the chunk is
// in use.
struct Pitched {
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
};

// The sound and music forms of a clip load separately, so a clip used both ways holds both. The
// tried flags are set before loading, so a file that failed is neither read nor logged again on
// later plays.
struct ClipData {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool chunkTried = false;
    bool musicTried = false;
    std::map<int, std::unique_ptr<Pitched>> pitched;
};

// Maps 0..1 to the mixer's 0..128 and clamps what lies outside: 0.5 gives 64, 1.5 gives 128.
int MixVolume(float v) { return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

class SdlBackend : public AudioBackend {
public:
    // Brings up the SDL audio subsystem, then the decoders, then the device. A device failure
    // undoes the earlier steps in reverse before returning null; a missing OGG decoder is only
    // logged, since other formats can still play.
    static SdlBackend* Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: SDL audio could not start: ") + SDL_GetError());
            return nullptr;
        }
        const int flags = Mix_Init(MIX_INIT_OGG);
        if (!(flags & MIX_INIT_OGG)) Log::Info(std::string("audio: no OGG decoder: ") + Mix_GetError());
        if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            Log::Warning(std::string("audio: no sound device: ") + Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto* b = new SdlBackend;
        Mix_QuerySpec(&b->freq_, &b->format_, &b->channels_);
        // Sized by the count the mixer reports, because the index into this list is the mixer's
        // channel number.
        b->channelVoice_.assign(size_t(Mix_AllocateChannels(kStartChannels)), 0);
        Log::Info(std::string("audio: SDL_mixer on ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
        return b;
    }

    ~SdlBackend() override { Close(); }

    const char* name() const override { return "sdl"; }

    // Must run before Start, which only looks clips up and never loads. A clip without a file gets
    // no entry here, so its Start returns false.
    void Prepare(AudioClip& clip, bool music) override {
        if (!open_ || !clip.hasFile()) return;
        ClipData& d = clips_[&clip];
        if (music) {
            if (d.musicTried) return;
            d.musicTried = true;
            d.music = Mix_LoadMUS(clip.file().c_str());
            if (!d.music) {
                Log::Warning("audio: cannot load music " + clip.file() + ": " + Mix_GetError());
                return;
            }
            // The mixer reports a negative duration when it cannot tell; the clip then keeps the
            // length it had.
            if (double len = Mix_MusicDuration(d.music); len > 0) clip.SetLength(float(len));
            return;
        }
        if (d.chunkTried) return;
        d.chunkTried = true;
        d.chunk = Mix_LoadWAV(clip.file().c_str());
        if (!d.chunk) {
            Log::Warning("audio: cannot load " + clip.file() + ": " + Mix_GetError());
            return;
        }
        // The mixer converts a chunk to the output format as it loads, so the length follows from
        // the output rate, not the file's. With 16-bit stereo a frame is 4 bytes, and at 44100 Hz
        // a chunk of 352800 bytes lasts 2 seconds.
        const int frameBytes = channels_ * int(SDL_AUDIO_BITSIZE(format_) / 8);
        if (frameBytes > 0 && freq_ > 0) clip.SetLength(float(double(d.chunk->alen) / (double(frameBytes) * freq_)));
    }

    bool Start(int voice, AudioClip& clip, const PlayRecord& rec, float volume) override {
        if (!open_) return false;
        auto it = clips_.find(&clip);
        if (it == clips_.end()) return false;
        ClipData& d = it->second;
        if (rec.music()) {
            if (!d.music) return false;
            // Set before playing so that the music does not begin at the previous level. A
            // channel's volume has to wait until after the start, when its number is known.
            Mix_VolumeMusic(MixVolume(volume));
            if (Mix_PlayMusic(d.music, rec.loop ? -1 : 0) != 0) {
                Log::Warning(std::string("audio: music did not start: ") + Mix_GetError());
                return false;
            }
            // There is a single music stream, so new music takes over from the old, whose voice id
            // then no longer reaches it.
            musicVoice_ = voice;
            return true;
        }
        Mix_Chunk* chunk = chunkFor(d, rec.pitch);
        if (!chunk) return false;
        int ch = Mix_PlayChannel(-1, chunk, rec.loop ? -1 : 0);
        // No free channel: double the pool and try once more. It grows 32, 64, 128, 256 and then
        // stays, after which a further sound is dropped.
        if (ch < 0 && int(channelVoice_.size()) < kMaxChannels) {
            const int n = Mix_AllocateChannels(int(channelVoice_.size()) * 2);
            channelVoice_.resize(size_t(n), 0);
            ch = Mix_PlayChannel(-1, chunk, rec.loop ? -1 : 0);
        }
        if (ch < 0 || ch >= int(channelVoice_.size())) return false;  // every channel busy: this one is lost
        Mix_Volume(ch, MixVolume(volume));
        // This replaces the id of the sound that last used the channel. A sound that runs out by
        // itself leaves its id here until then, and stopping it merely halts a silent channel.
        channelVoice_[size_t(ch)] = voice;
        return true;
    }

    // Voice ids must not be 0, since 0 stands for no music here and for an unassigned entry in the
    // channel list. An id found in neither place is ignored.
    void Stop(int voice) override {
        if (!open_) return;
        if (voice == musicVoice_) {
            Mix_HaltMusic();
            musicVoice_ = 0;
            return;
        }
        if (int ch = channelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            channelVoice_[size_t(ch)] = 0;
        }
    }

    void SetVolume(int voice, float volume) override {
        if (!open_) return;
        if (voice == musicVoice_) {
            Mix_VolumeMusic(MixVolume(volume));
        } else if (int ch = channelOf(voice); ch >= 0) {
            Mix_Volume(ch, MixVolume(volume));
        }
    }

    void SetVoicePaused(int voice, bool paused) override {
        if (!open_) return;
        if (voice == musicVoice_) {
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else if (int ch = channelOf(voice); ch >= 0) {
            paused ? Mix_Pause(ch) : Mix_Resume(ch);
        }
    }

    void SetPaused(bool paused) override {
        if (!open_) return;
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

    void Close() override {
        if (!open_) return;
        // Cleared first, so a second Close, such as the destructor's after an explicit one,
        // returns at once and the other calls do nothing from here on.
        open_ = false;
        // Playback halts before the chunks are freed, because the mixer reads their samples from
        // its own thread.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [clip, d] : clips_) {
            for (auto& [step, p] : d.pitched) Mix_FreeChunk(p->chunk);
            if (d.chunk) Mix_FreeChunk(d.chunk);
            if (d.music) Mix_FreeMusic(d.music);
        }
        // Releases the resampled buffers, which freeing their chunks above did not: the mixer does
        // not own that memory. This has to come after the loop.
        clips_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    int channelOf(int voice) const {
        for (size_t i = 0; i < channelVoice_.size(); ++i)
            if (channelVoice_[i] == voice) return int(i);
        return -1;
    }

    // Picks the chunk to play for a pitch. The sign is dropped and the pitch rounded to a step
    // from 1 to 60: -0.5 gives step 10, 1.02 gives step 20 and so the plain chunk, 0 gives step 1,
    // a pitch of 0.05. If no resampled chunk can be made, the plain one is used.
    Mix_Chunk* chunkFor(ClipData& d, float pitch) {
        if (!d.chunk) return nullptr;
        const int step = std::clamp(int(std::lround(std::fabs(pitch) * kPitchSteps)), 1, 3 * kPitchSteps);
        if (step == kPitchSteps) return d.chunk;
        if (format_ != AUDIO_S16SYS || channels_ <= 0) return d.chunk;  // cannot resample: play unpitched
        auto& slot = d.pitched[step];
        if (!slot) slot = Resample(d.chunk, double(step) / kPitchSteps, channels_);
        return slot && slot->chunk ? slot->chunk : d.chunk;
    }

    // Linear interpolation between neighbouring frames. A ratio of 1.5 turns 300 frames into 200,
    // which play faster and higher; output frame 1 falls at 1.5 and averages input frames 1 and 2.
    // An empty source gives a result without a chunk.
    static std::unique_ptr<Pitched> Resample(const Mix_Chunk* src, double ratio, int channels) {
        const auto* in = reinterpret_cast<const Sint16*>(src->abuf);
        const size_t frames = src->alen / (size_t(channels) * sizeof(Sint16));
        auto p = std::make_unique<Pitched>();
        if (frames == 0) return p;
        const size_t outFrames = std::max<size_t>(1, size_t(double(frames) / ratio));
        p->pcm.resize(outFrames * size_t(channels) * sizeof(Sint16));
        auto* out = reinterpret_cast<Sint16*>(p->pcm.data());
        for (size_t i = 0; i < outFrames; ++i) {
            const double pos = double(i) * ratio;
            // Both indices stop at the last frame, so the end of the clip blends with itself and
            // does not read past the buffer.
            const size_t k = std::min(size_t(pos), frames - 1);
            const size_t k1 = std::min(k + 1, frames - 1);
            const double f = pos - double(k);
            for (int c = 0; c < channels; ++c) {
                const double v = in[k * channels + c] * (1 - f) + in[k1 * channels + c] * f;
                out[i * channels + c] = Sint16(std::clamp(std::lround(v), -32768L, 32767L));
            }
        }
        // Wraps the samples without copying them, which is why pcm is returned along with the
        // chunk.
        p->chunk = Mix_QuickLoad_RAW(p->pcm.data(), Uint32(p->pcm.size()));
        return p;
    }

    bool open_ = true;
    int freq_ = kFrequency;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    int musicVoice_ = 0;
    std::vector<int> channelVoice_;  // voice id per mixer channel, 0 when free
    std::unordered_map<const AudioClip*, ClipData> clips_;
};

}  // namespace

AudioBackend* NewSdlBackend() { return SdlBackend::Open(); }

}  // namespace qv::detail
