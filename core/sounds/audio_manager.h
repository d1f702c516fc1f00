#pragma once
// Interface sounds: short one-shots played by clip number on a growing pool of sources.
// The numbers are fixed by the callers (0 the common click, 4 a refusal, ...); each number
// names a clip of the folder "Sound/", and a clip whose file is missing plays silently.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class AudioClip;
class AudioSource;
}  // namespace qv

class AudioManager : public qv::Component {
public:
    enum class AudioEffect { upSucceed = 0, upFailed = 1, achieveFinished = 2, buttonDisable = 3 };

    // Plain preferences: the music and sound switches, 1 on and -1 off.
    static inline const std::string MUSIC_KEY = "Music";
    static inline const std::string SOUND_KEY = "Sound";
    static inline const std::string kClipFolder = "Sound";
    static constexpr int kClipCount = 31;
    // The file name of each clip number. Numbers 2, 5, 11, 14 to 17, 20 and 24 are played by
    // nobody; they keep their places so the others keep their numbers.
    static const std::array<const char*, kClipCount> kClipNames;

    static inline qv::Ref<AudioManager> instance;
    std::vector<qv::AudioClip*> audioClips;
    std::vector<qv::Ref<qv::AudioSource>> audioSourcesPool;

    // The live player of the scene; made on an object "AudioManager" when there is none.
    static AudioManager* Instance();

    // Plays clip index once on the first idle source (a new one when all are busy) and
    // returns the clip; a number outside the table is logged and nothing sounds.
    qv::AudioClip* Play(int index);
    // Every pooled source's volume.
    void SetSoundEffect(float v);

    // A switch value (1 or -1) as a volume, (v + 1) / 2 in whole numbers: 1 -> 1, -1 -> 0.
    static float SwitchToVolume(int v);
    static int MusicSwitch();  // "Music", 1 when never set
    static int SoundSwitch();  // "Sound", 1 when never set
    static void SetMusicSwitch(int v);
    static void SetSoundSwitch(int v);

    void Awake() override;

private:
    qv::AudioSource* IdleSource();
};

// Marks an object whose audio source keeps its own volume when the sound setting changes.
class IgnoreSoundCtr : public qv::Component {};

// Gives its object's audio source the music volume of the settings record.
class BGMVolume : public qv::Component {
public:
    void Start() override;
};
