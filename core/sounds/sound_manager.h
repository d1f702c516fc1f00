#pragma once
// Battle sounds at world positions on a fixed ring of sources: each sound takes the next
// source (cutting off whatever it still played), most with a pitch between 0.8 and 1.2.
// Also applies the settings' music and sound volumes to the battle music and the ring.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/method_table.h"
#include "platform/engine/object.h"

namespace qv {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace qv

class SoundManager : public qv::Component {
public:
    static inline const std::string kClipFolder = "Battle";
    static constexpr float kPitchOffset = 0.2f;

    static inline qv::Ref<SoundManager> instance;

    // Designer clips; one left unset is taken from "Battle/<field name>" when the manager
    // is made, so a missing file only makes it silent.
    qv::AudioClip *shieldHit = nullptr, *cancelBullet = nullptr, *fire = nullptr, *bombBlast = nullptr,
                  *fleshHit = nullptr, *lightHit = nullptr, *HeavyHit = nullptr, *hitBlocked = nullptr,
                  *shootWall = nullptr, *crashWall = nullptr, *bossHitWall = nullptr, *healWall = nullptr,
                  *sheepCrashWall = nullptr, *destroyWall = nullptr, *battleUpgradeConfirm = nullptr,
                  *hpRecover = nullptr, *revive = nullptr;
    std::vector<qv::Ref<qv::AudioSource>> audioSources;  // the ring
    int MAX_AUDIO_SOUCE = 16;
    int curIndex = 0;
    qv::AudioClip *sheepDie = nullptr, *mobsLaugh = nullptr, *clickGZSpellReady = nullptr,
                  *clickGZSpellNotReady = nullptr, *normalWalk = nullptr, *blackholeShield = nullptr;
    // Where the hero's sounds play: set by the battle scene to the hero's transform.
    qv::Ref<qv::Transform> hero;

    bool MusicOn() const { return musicOn; }
    void MusicOn(bool on);  // also enables or disables the battle music source
    bool SoundOn() const { return soundOn; }
    void SoundOn(bool on) { soundOn = on; }

    // The next source of the ring at pos, with a random pitch.
    void PlayAt(qv::Vector3 pos, qv::AudioClip* clip);
    // The same at pitch 1 (whatever notChangeTune says).
    void PlayAt(qv::Vector3 pos, qv::AudioClip* clip, bool notChangeTune);
    static float GetRandomPitch(float maxPitchOffset);
    void SetMusic(float v);  // the main camera's source, clamped to 0..1
    void SetSound(float v);  // every source of the ring, clamped to 0..1

    // Named sounds.
    void PlayShootAt(qv::Vector3 pos) { PlayAt(pos, fire); }
    void playBombBlast(qv::Vector3 pos) { PlayAt(pos, bombBlast); }
    void PlayBlock(const qv::Transform* shieldMonster);
    // armorType 2 heavy, 1 light, anything else flesh.
    void PlayHit(const qv::Transform* monster, int armorType);
    void PlayCrtHit(const qv::Transform* monster);
    void PlayShieldHit(const qv::Transform* monster);
    void PlaySheepDieAt(qv::Vector3 pos) { PlayAt(pos, sheepDie); }
    void PlayMobLaughAt(qv::Vector3 pos);  // the battle passes the hero's position
    void PlayShootWall(const qv::Transform* t);
    void PlayCrashWall(const qv::Transform* t);
    void PlaySheepCrashWall(const qv::Transform* t);
    void PlayNormalMove(const qv::Transform* t);
    void PlayBlackholeShield(const qv::Transform* t);
    void PlayHpSound() { PlayAt(HeroPosition(), hpRecover); }
    void PlayReviveSound() { PlayAt(HeroPosition(), revive); }
    void PlayClickReady() { PlayAt(HeroPosition(), clickGZSpellReady); }
    void PlayClickNotReady() { PlayAt(HeroPosition(), clickGZSpellNotReady); }
    void PlayCancelBullet() { PlayAt(HeroPosition(), cancelBullet); }
    // 0.1 s later, at the hero's position then.
    void PlayBattleUpgrade();

    static qv::AudioClip* HitClipFor(int armorType, qv::AudioClip* heavy, qv::AudioClip* light, qv::AudioClip* flesh);

    void Awake() override;
    void Start() override;

    template <class M> static void Methods(M& m) { m.add("WrapDeley", &SoundManager::WrapDeley); }
    QV_METHODS(SoundManager)

private:
    qv::AudioSource* NextSource();
    qv::Vector3 HeroPosition() const;
    void WrapDeley();
    void LoadMissingClips();

    bool musicOn = true;
    bool soundOn = true;
};
