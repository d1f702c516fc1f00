/*
 * Keeps a list of started sounds in place of playing them. The backend's Start appends to one
 * process-wide list, and the static queries read that same list, so they work without a reference
 * to the backend. Stops, pauses and volume changes leave no trace.
 */
#include "platform/audio/null/null_audio.h"

#include "platform/audio/backend.h"

namespace qv {
namespace {
constexpr size_t kKeep = 1 << 16;

std::vector<PlayRecord>& Records() {
    static auto* r = new std::vector<PlayRecord>;
    return *r;
}

class NullBackend : public detail::AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool Start(int, AudioClip&, const PlayRecord& rec, float) override {
        auto& r = Records();
        // At 65536 records the oldest 32768 go in one step, so the cost of shifting is rare.
        // Pointers from Last and LastOf do not survive this.
        if (r.size() >= kKeep) r.erase(r.begin(), r.begin() + kKeep / 2);
        r.push_back(rec);
        return true;
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetVoicePaused(int, bool) override {}
    void SetPaused(bool) override {}
};
}  // namespace

detail::AudioBackend* detail::NewNullBackend() { return new NullBackend; }

const std::vector<PlayRecord>& NullAudio::Played() { return Records(); }

void NullAudio::Clear() { Records().clear(); }

int NullAudio::Count(std::string_view clipPath) {
    int n = 0;
    for (auto& r : Records()) n += r.clip == clipPath;
    return n;
}

const PlayRecord* NullAudio::Last() { return Records().empty() ? nullptr : &Records().back(); }

const PlayRecord* NullAudio::LastOf(std::string_view clipPath) {
    auto& r = Records();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->clip == clipPath) return &*it;
    return nullptr;
}

}  // namespace qv
