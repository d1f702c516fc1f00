#pragma once
// A sound by folder and name ("Sound/click"), found as assets/audio/<folder>/<name>.wav or
// .ogg. A clip whose file is missing still exists: it plays silently (and is still
// recorded by the null backend), so the game runs without its sound files.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class AudioClip {
public:
    static constexpr float kDefaultLength = 1.0f;  // when the file is missing or not measured

    // The clip "folder/name" (made on first use, the same object afterwards). Null, logged,
    // for a name that could leave the audio folder (absolute, "..", backslashes, empty parts).
    static AudioClip* Load(std::string_view path);
    static AudioClip* Load(std::string_view folder, std::string_view name);
    // Every clip whose file lies in the folder, ordered by file name (a stable numbering).
    static std::vector<AudioClip*> LoadAll(std::string_view folder);

    // Every clip asked for so far, by path (what the game refers to, file or not).
    static std::vector<AudioClip*> Loaded();

    // The root that holds audio/ (the repository's assets/ unless set).
    static void SetAssetRoot(const std::string& dir);
    static const std::string& AssetRoot();

    const std::string& name() const { return name_; }  // last part of the path
    const std::string& path() const { return path_; }  // folder/name
    const std::string& file() const { return file_; }  // "" without a file
    bool hasFile() const { return !file_.empty(); }
    // Seconds; measured from a WAV header or by the playing backend, else kDefaultLength.
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0; }

private:
    AudioClip() = default;
    void resolve();
    std::string name_, path_, file_;
    float length_ = kDefaultLength;
    int rootGeneration_ = -1;
};

// True when every '/'-separated part of p is a plain name.
bool IsSafeAudioPath(std::string_view p);

}  // namespace qv
