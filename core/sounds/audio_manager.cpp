#include "core/sounds/audio_manager.h"

#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/camera.h"

using namespace qv;

const std::array<const char*, AudioManager::kClipCount> AudioManager::kClipNames = {
    "click",           // 0 the common button click
    "upgrade_card",    // 1 a hero upgrade card raised
    "unused_02",       // 2
    "reward_claimed",  // 3 a reward claimed
    "refused",         // 4 a refusal
    "unused_05",       // 5
    "store_details",   // 6 a store item's details
    "fight_effect",    // 7 the before-fight panel's fight effect
    "skill_unlocked",  // 8 a tutorial step unlocking a skill or spell
    "new_hero",        // 9 the new-hero panel
    "stamina_bought",  // 10 stamina icons arriving at the bar
    "unused_11",       // 11
    "dropdown",        // 12 a drop-down menu opening or closing
    "hero_chosen",     // 13 a hero chosen in the roster
    "unused_14",       // 14
    "unused_15",       // 15
    "unused_16",       // 16
    "unused_17",       // 17
    "fight",           // 18 the Fight button
    "switch",          // 19 the roster arrows and the settings switches
    "unused_20",       // 20
    "assets_arrive",   // 21 coin, diamond or stone icons arriving
    "piggy_arrive",    // 22 the piggy bank's icons arriving
    "guide_tip",       // 23 a tutorial guide tip
    "unused_24",       // 24
    "skill_locked",    // 25 a locked active-skill button pressed
    "win_star",        // 26 a win star landing
    "battle_start",    // 27 the battle intro's start banner
    "chest_open",      // 28 the treasure chest opening in battle
    "box_shake",       // 29 the map's big treasure box shaking
    "box_open",        // 30 the map's big treasure box opening
};

namespace {
constexpr const char* kObjectName = "AudioManager";
constexpr const char* kSourceName = "audioSource";
}  // namespace

AudioManager* AudioManager::Instance() {
    if (AudioManager* a = instance.get(); a && !a->destroyRequested()) return a;
    GameObject* g = GameObject::Create(kObjectName);
    return g->AddComponent<AudioManager>();
}

void AudioManager::Awake() {
    instance = this;
    audioClips.clear();
    audioClips.reserve(kClipNames.size());
    for (const char* name : kClipNames) audioClips.push_back(AudioClip::Load(kClipFolder, name));
}

AudioSource* AudioManager::IdleSource() {
    for (auto& s : audioSourcesPool)
        if (AudioSource* src = s.get(); src && !src->isPlaying()) return src;
    GameObject* g = GameObject::Create(kSourceName, transform());
    AudioSource* src = g->AddComponent<AudioSource>();
    src->SetVolume(SwitchToVolume(SoundSwitch()));
    audioSourcesPool.emplace_back(src);
    return src;
}

AudioClip* AudioManager::Play(int index) {
    if (index < 0 || size_t(index) >= audioClips.size()) {
        Log::Error("AudioManager::Play: no clip number " + std::to_string(index));
        return nullptr;
    }
    AudioSource* src = IdleSource();
    AudioClip* clip = audioClips[size_t(index)];
    if (clip) src->PlayOneShot(clip);
    return clip;
}

void AudioManager::SetSoundEffect(float v) {
    for (auto& s : audioSourcesPool)
        if (AudioSource* src = s.get()) src->SetVolume(v);
}

float AudioManager::SwitchToVolume(int v) { return float((v + 1) / 2); }
int AudioManager::MusicSwitch() { return PlayerPrefs::GetInt(MUSIC_KEY, 1); }
int AudioManager::SoundSwitch() { return PlayerPrefs::GetInt(SOUND_KEY, 1); }
void AudioManager::SetMusicSwitch(int v) { PlayerPrefs::SetInt(MUSIC_KEY, v); }
void AudioManager::SetSoundSwitch(int v) { PlayerPrefs::SetInt(SOUND_KEY, v); }

void BGMVolume::Start() {
    AudioSource* src = GetComponent<AudioSource>();
    GameContext* gc = GameContext::Instance();
    if (src && gc) src->SetVolume(gc->gameConfigs.musicVolume);
}

// ---------------------------------------------------------------- GameContext's volume setters

void GameContext::SetMusicVolume(float v) {
    if (Camera* cam = Camera::main())
        if (AudioSource* music = cam->GetComponent<AudioSource>()) music->SetVolume(v);
    gameConfigs.musicVolume = v;
}

void GameContext::SetSoundVolume(float v) {
    gameConfigs.soundVolume = v;
    SoundManager* battle = SoundManager::instance.get();
    if (!battle) return;
    battle->SetSound(v);
    for (AudioSource* src : FindObjectsOfType<AudioSource>(true))
        if (!src->GetComponent<IgnoreSoundCtr>()) src->SetVolume(v);
}
