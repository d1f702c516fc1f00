/*
 * Plays battle clips on a ring of sources that Awake builds under this object. A named sound picks
 * a clip and a position and ends in PlayAt, which takes the next source from NextSource, moves it
 * there and starts it. Start then applies the configured volumes, which needs the ring to exist
 * already. The battle music is not on the ring: it is the audio source of the main camera, looked
 * up at each use. Switches and volumes are separate, so turning sound off leaves the volumes as
 * they were.
 */
#include "core/sounds/sound_manager.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"

using namespace qv;

namespace {
constexpr float kBattleUpgradeDelay = 0.1f;
const std::string kSourceName = "audiosource";

AudioSource* MusicSource() {
    Camera* cam = Camera::main();
    return cam ? cam->GetComponent<AudioSource>() : nullptr;
}
// A null transform gives the world origin, so the sound still plays.
Vector3 PositionOf(const Transform* t) { return t ? t->position() : Vector3::zero(); }
}  // namespace

void SoundManager::Awake() {
    // A live manager that is already marked for destruction does not count, so its successor can
    // take over the shared instance before it is gone.
    if (SoundManager* live = instance.get(); live && live != this && !live->destroyRequested()) return;
    instance = this;
    LoadMissingClips();
    audioSources.clear();
    // A negative count would turn into a huge size_t in reserve; clamped to 0, it gives an empty
    // ring.
    int n = std::max(0, MAX_AUDIO_SOUCE);
    audioSources.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create(kSourceName + std::to_string(i), transform());
        audioSources.emplace_back(g->AddComponent<AudioSource>());
    }
    curIndex = 0;
}

// Each slot pairs the address of a clip field with its file name, so the loop can fill the field
// itself. Fields that already hold a clip are left alone.
void SoundManager::LoadMissingClips() {
    struct Slot {
        AudioClip** clip;
        const char* name;
    };
    const Slot slots[] = {
        {&shieldHit, "shieldHit"}, {&cancelBullet, "cancelBullet"}, {&fire, "fire"}, {&bombBlast, "bombBlast"},
        {&fleshHit, "fleshHit"}, {&lightHit, "lightHit"}, {&HeavyHit, "HeavyHit"}, {&hitBlocked, "hitBlocked"},
        {&shootWall, "shootWall"}, {&crashWall, "crashWall"}, {&bossHitWall, "bossHitWall"},
        {&healWall, "healWall"}, {&sheepCrashWall, "sheepCrashWall"}, {&destroyWall, "destroyWall"},
        {&battleUpgradeConfirm, "battleUpgradeConfirm"}, {&hpRecover, "hpRecover"}, {&revive, "revive"},
        {&sheepDie, "sheepDie"}, {&mobsLaugh, "mobsLaugh"}, {&clickGZSpellReady, "clickGZSpellReady"},
        {&clickGZSpellNotReady, "clickGZSpellNotReady"}, {&normalWalk, "normalWalk"},
        {&blackholeShield, "blackholeShield"},
    };
    for (const Slot& s : slots)
        if (!*s.clip) *s.clip = AudioClip::Load(kClipFolder, s.name);
}

void SoundManager::Start() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    SetMusic(gc->gameConfigs.musicVolume);
    SetSound(gc->gameConfigs.soundVolume);
}

void SoundManager::MusicOn(bool on) {
    musicOn = on;
    if (AudioSource* music = MusicSource()) music->SetEnabled(on);
}

AudioSource* SoundManager::NextSource() {
    // A copy made while another manager lives has no ring and stays silent.
    if (audioSources.empty()) return nullptr;
    // The index moves before it is used: with 16 sources the first sound after Awake takes source
    // 1, the fifteenth source 15 and the sixteenth source 0. The negative test covers a curIndex
    // set from outside, as the field is public.
    ++curIndex;
    if (curIndex >= int(audioSources.size()) || curIndex < 0) curIndex = 0;
    return audioSources[size_t(curIndex)].get();
}

// The switch is tested first, so muted sounds do not advance the ring. A null clip still takes its
// turn and silences the source it lands on.
void SoundManager::PlayAt(Vector3 pos, AudioClip* clip) {
    if (!soundOn) return;
    AudioSource* src = NextSource();
    if (!src) return;
    src->transform()->SetPosition(pos);
    src->clip = clip;
    src->SetPitch(GetRandomPitch(kPitchOffset));
    if (clip) src->Play();
    else src->Stop();
}

void SoundManager::PlayAt(Vector3 pos, AudioClip* clip, bool) {
    if (!soundOn) return;
    AudioSource* src = NextSource();
    if (!src) return;
    src->transform()->SetPosition(pos);
    src->clip = clip;
    // The pitch of the source's previous sound would otherwise carry over to this one.
    src->SetPitch(1);
    if (clip) src->Play();
    else src->Stop();
}

float SoundManager::GetRandomPitch(float maxPitchOffset) { return 1 + Random::Range(-maxPitchOffset, maxPitchOffset); }

void SoundManager::SetMusic(float v) {
    if (AudioSource* music = MusicSource()) music->SetVolume(std::clamp(v, 0.f, 1.f));
}

void SoundManager::SetSound(float v) {
    float c = std::clamp(v, 0.f, 1.f);
    for (auto& s : audioSources)
        if (AudioSource* src = s.get()) src->SetVolume(c);
}

AudioClip* SoundManager::HitClipFor(int armorType, AudioClip* heavy, AudioClip* light, AudioClip* flesh) {
    if (armorType == 2) return heavy;
    if (armorType == 1) return light;
    return flesh;
}

void SoundManager::PlayBlock(const Transform* m) { PlayAt(PositionOf(m), hitBlocked); }
void SoundManager::PlayHit(const Transform* m, int armorType) {
    PlayAt(PositionOf(m), HitClipFor(armorType, HeavyHit, lightHit, fleshHit));
}
void SoundManager::PlayCrtHit(const Transform* m) { PlayAt(PositionOf(m), lightHit); }
void SoundManager::PlayShieldHit(const Transform* m) { PlayAt(PositionOf(m), shieldHit); }
void SoundManager::PlayMobLaughAt(Vector3 pos) { PlayAt(pos, mobsLaugh); }
void SoundManager::PlayShootWall(const Transform* t) { PlayAt(PositionOf(t), shootWall); }
void SoundManager::PlayCrashWall(const Transform* t) { PlayAt(PositionOf(t), crashWall); }
void SoundManager::PlaySheepCrashWall(const Transform* t) { PlayAt(PositionOf(t), sheepCrashWall); }
void SoundManager::PlayNormalMove(const Transform* t) { PlayAt(PositionOf(t), normalWalk); }
void SoundManager::PlayBlackholeShield(const Transform* t) { PlayAt(PositionOf(t), blackholeShield); }

// The delayed call is found by name, so this string must match the one registered in Methods.
void SoundManager::PlayBattleUpgrade() { Invoke("WrapDeley", kBattleUpgradeDelay); }
void SoundManager::WrapDeley() { PlayAt(HeroPosition(), battleUpgradeConfirm); }

// Until a hero is set, its sounds play at the manager's own position.
Vector3 SoundManager::HeroPosition() const {
    if (const Transform* h = hero.get()) return h->position();
    return transform()->position();
}
