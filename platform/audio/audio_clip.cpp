/*
 * Maps clip paths to long-lived AudioClip objects and finds a file and a length for them. Load
 * checks the path, creates the clip on first request and has resolve look for its file; LoadAll
 * lists a folder and sends the names it finds through Load. A generation counter in the shared
 * registry tells clips when the root has changed and their file must be looked up again.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/engine/log.h"

#ifndef QV_ASSET_ROOT
#define QV_ASSET_ROOT "assets"
#endif

namespace qv {
namespace fs = std::filesystem;
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::string root = QV_ASSET_ROOT;
    // A new clip holds -1, so its first resolve always runs.
    int generation = 0;
};
Registry& R() {
    static auto* r = new Registry;  // clips outlive every source, even at exit
    return *r;
}

// The top byte is widened to unsigned first; as a plain int, 0x80 shifted by 24 would reach the
// sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Length of a PCM WAV file from its header, or 0 when it cannot tell.
float WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[12];
    if (!in.read(reinterpret_cast<char*>(h), 12) || std::memcmp(h, "RIFF", 4) || std::memcmp(h + 8, "WAVE", 4)) return 0;
    uint32_t byteRate = 0;
    // The bound stops the walk through a malformed file made of endless tiny chunks.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char c[8];
        if (!in.read(reinterpret_cast<char*>(c), 8)) return 0;
        const uint32_t size = Le32(c + 4);
        if (!std::memcmp(c, "fmt ", 4)) {
            unsigned char f[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return 0;
            byteRate = Le32(f + 8);
            // 16 bytes of the chunk are already read, and an odd-sized chunk has a pad byte: size
            // 18 skips 2 more.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (!std::memcmp(c, "data", 4)) {
            // 88200 bytes at 44100 per second give 2 s. A data chunk met before any fmt chunk
            // gives 0.
            return byteRate ? float(double(size) / byteRate) : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace

bool IsSafeAudioPath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.back() == '/') return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view part = p.substr(start, end - start);
        // Neighbouring slashes, as in "a//b", produce an empty part and are refused here.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (c == '\\' || c == '\0' || c == ':') return false;
        start = end + 1;
    }
    return true;
}

void AudioClip::SetAssetRoot(const std::string& dir) {
    R().root = dir;
    // Clips are not touched now; each looks again at its next Load or Loaded call.
    ++R().generation;
}

const std::string& AudioClip::AssetRoot() { return R().root; }

void AudioClip::resolve() {
    // A miss is remembered too, so a missing file is searched for and logged once per root
    // setting.
    if (rootGeneration_ == R().generation) return;
    rootGeneration_ = R().generation;
    file_.clear();
    const std::string base = R().root + "/audio/" + path_;
    for (const char* ext : {".wav", ".ogg"}) {
        // With an error code, a failed lookup counts as no file instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(base + ext, ec)) {
            file_ = base + ext;
            break;
        }
    }
    // Reset first, so a length measured under an earlier root does not linger.
    length_ = kDefaultLength;
    if (file_.empty()) {
        Log::Info("audio: no file for clip '" + path_ + "'; it plays silently");
    } else if (file_.ends_with(".wav")) {
        if (float l = WavLength(file_); l > 0) length_ = l;
    }
}

AudioClip* AudioClip::Load(std::string_view path) {
    if (!IsSafeAudioPath(path)) {
        Log::Warning("audio: refused clip name '" + std::string(path) + "'");
        return nullptr;
    }
    auto& clips = R().clips;
    auto it = clips.find(path);
    if (it == clips.end()) {
        // The constructor is private, which rules out make_unique.
        std::unique_ptr<AudioClip> c(new AudioClip);
        c->path_ = std::string(path);
        size_t slash = c->path_.rfind('/');
        c->name_ = slash == std::string::npos ? c->path_ : c->path_.substr(slash + 1);
        it = clips.emplace(c->path_, std::move(c)).first;
    }
    // Runs for known clips too, so pointers already handed out stay valid and pick up the new
    // root.
    it->second->resolve();
    return it->second.get();
}

AudioClip* AudioClip::Load(std::string_view folder, std::string_view name) {
    std::string p(folder);
    while (!p.empty() && p.back() == '/') p.pop_back();
    // "Sound/" and "click" give "Sound/click"; an empty folder leaves the name alone.
    if (!p.empty()) p += '/';
    p += name;
    return Load(p);
}

std::vector<AudioClip*> AudioClip::Loaded() {
    std::vector<AudioClip*> out;
    for (auto& [path, clip] : R().clips) {
        clip->resolve();
        out.push_back(clip.get());
    }
    return out;
}

std::vector<AudioClip*> AudioClip::LoadAll(std::string_view folder) {
    std::string f(folder);
    while (!f.empty() && f.back() == '/') f.pop_back();
    std::vector<AudioClip*> out;
    if (!IsSafeAudioPath(f)) {
        Log::Warning("audio: refused clip folder '" + f + "'");
        return out;
    }
    std::vector<std::string> stems;
    std::error_code ec;
    // A folder that cannot be opened sets ec, and the result is an empty list.
    for (fs::directory_iterator it(R().root + "/audio/" + f, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        std::string stem = it->path().stem().string();
        // click.wav and click.ogg share a stem and must yield one clip.
        if (std::find(stems.begin(), stems.end(), stem) == stems.end()) stems.push_back(std::move(stem));
    }
    // Directory iteration order is unspecified, so sorting is what keeps the numbering stable.
    std::sort(stems.begin(), stems.end());
    for (auto& s : stems)
        if (AudioClip* c = Load(f, s)) out.push_back(c);
    return out;
}

}  // namespace qv
