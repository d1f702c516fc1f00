/*
 * Checks the two sound players through the null audio backend, which keeps a record of what was
 * played, so clip, source, volume, pitch and position can be compared without a sound device. The
 * first group of tests reaches AudioManager through Instance and watches its pool grow and be
 * reused. The second builds a camera, a hero and a SoundManager by hand and follows its ring of 16
 * sources. Tests let time pass with Frames, so finished clips and delayed sounds depend on frame
 * counts.
 */
#include <set>
#include <string>

#include "core/sounds/audio_manager.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "support.h"

using namespace qv;

namespace {
using componenttest::CoreTest;

struct SoundsTest : CoreTest {
    // Falls back to a static empty record when nothing was played, so the returned reference stays
    // valid and the caller's comparisons fail instead of dereferencing null.
    const PlayRecord& LastRecord() {
        const PlayRecord* r = NullAudio::Last();
        EXPECT_NE(r, nullptr);
        static PlayRecord none;
        return r ? *r : none;
    }
};
}  // namespace

TEST_F(SoundsTest, AClipNumberPlaysItsClipOnPooledSources) {
    AudioManager* am = AudioManager::Instance();
    ASSERT_NE(am, nullptr);
    EXPECT_EQ(am->gameObject()->name, "AudioManager");
    EXPECT_EQ(AudioManager::Instance(), am);

    struct Case {
        int number;
        const char* clip;
    } cases[] = {{0, "Sound/click"}, {4, "Sound/refused"}, {19, "Sound/switch"}, {30, "Sound/box_open"}};
    // No frame runs inside the loop, so the earlier clips are still playing and each new one needs
    // a source of its own.
    for (const Case& c : cases) {
        AudioClip* clip = am->Play(c.number);
        ASSERT_NE(clip, nullptr) << c.number;
        EXPECT_EQ(clip->path(), c.clip);
        EXPECT_EQ(LastRecord().clip, c.clip);
        EXPECT_EQ(LastRecord().source, "audioSource");
        EXPECT_FLOAT_EQ(LastRecord().volume, 1) << "no \"Sound\" switch stored: full volume";
    }
    EXPECT_EQ(am->audioSourcesPool.size(), 4u) << "four sounds at once took four sources";

    Frames(90);  // every clip (1 s without its file) has finished
    am->Play(0);
    am->Play(0);
    EXPECT_EQ(am->audioSourcesPool.size(), 4u) << "idle sources are reused";
    // The pool is used from the front: the two plays take sources 0 and 1, and source 2 stays
    // idle.
    EXPECT_TRUE(am->audioSourcesPool[0]->isPlaying());
    EXPECT_TRUE(am->audioSourcesPool[1]->isPlaying());
    EXPECT_FALSE(am->audioSourcesPool[2]->isPlaying());

    Log::ClearCaptured();
    EXPECT_EQ(am->Play(31), nullptr);
    EXPECT_EQ(am->Play(-1), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
}

TEST_F(SoundsTest, SoundSwitchOffMakesNewSourcesSilent) {
    AudioManager::SetSoundSwitch(-1);
    AudioManager* am = AudioManager::Instance();
    am->Play(0);
    EXPECT_FLOAT_EQ(LastRecord().volume, 0);
    EXPECT_FLOAT_EQ(am->audioSourcesPool[0]->volume(), 0);

    AudioManager::SetSoundSwitch(1);
    // Switch 1 becomes volume 1 and is handed to the manager here; the 90 frames (1.5 s) then let
    // the first click end before the next play.
    am->SetSoundEffect(AudioManager::SwitchToVolume(AudioManager::SoundSwitch()));
    Frames(90);
    am->Play(0);
    EXPECT_FLOAT_EQ(LastRecord().volume, 1);
    EXPECT_FLOAT_EQ(AudioManager::SwitchToVolume(1), 1);
    EXPECT_FLOAT_EQ(AudioManager::SwitchToVolume(-1), 0);
}

TEST_F(SoundsTest, AudioManagerBelongsToItsScene) {
    // The scene's builder is empty, so a manager found there was made by Instance and not by the
    // scene.
    SceneManager::Register(2, "chooseLevelnewscene", [](Scene&) {});
    SceneManager::LoadScene(2);
    Frames(1);
    // A Ref turns false when its object is destroyed, so it can be tested after the second load,
    // where a raw pointer would dangle.
    Ref<AudioManager> first(AudioManager::Instance());
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_FALSE(first);
    AudioManager* next = AudioManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->audioClips.size(), size_t(AudioManager::kClipCount));
}

namespace {
struct BattleSoundsTest : CoreTest {
    SoundManager* sm = nullptr;
    GameObject* hero = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->AddComponent<AudioSource>()->music = true;
        hero = GameObject::Create("Hero");
        hero->transform()->localPosition = {0, -4};
        sm = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        sm->hero = hero->transform();
        Frames(1);
    }
    // Takes the ring index from the source's name by cutting off the 11 letters of the prefix:
    // "audiosource7" gives 7. The name must go on with digits or std::stoi throws; -1 means
    // nothing was played.
    int SourceOfLast() {
        const PlayRecord* r = NullAudio::Last();
        if (!r) return -1;
        return std::stoi(r->source.substr(std::string("audiosource").size()));
    }
};
}  // namespace

TEST_F(BattleSoundsTest, RingOrderPitchAndArmour) {
    ASSERT_EQ(sm->audioSources.size(), 16u);
    Random::InitState(3);
    std::vector<int> used;
    // One play more than there are sources shows the wrap: the ring advances before it plays, so
    // the order is 1 to 15, then 0, then 1 again.
    for (int i = 0; i < 17; ++i) {
        sm->PlayShootAt({float(i), 0});
        used.push_back(SourceOfLast());
        float pitch = NullAudio::Last()->pitch;
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
    std::vector<int> expected;
    for (int i = 1; i <= 15; ++i) expected.push_back(i);
    expected.push_back(0);
    expected.push_back(1);
    EXPECT_EQ(used, expected);
    EXPECT_EQ(NullAudio::Last()->clip, "Battle/fire");
    EXPECT_EQ(NullAudio::Last()->position, (Vector3{16, 0}));

    sm->PlayAt({0, 0}, sm->revive, true);
    EXPECT_FLOAT_EQ(NullAudio::Last()->pitch, 1);

    GameObject* mob = GameObject::Create("mob");
    struct Armour {
        int type;
        const char* clip;
    } armours[] = {{2, "Battle/HeavyHit"}, {1, "Battle/lightHit"}, {0, "Battle/fleshHit"}, {7, "Battle/fleshHit"}};
    // Type 7 gets the flesh clip just as 0 does, so a type without its own clip falls back to it.
    for (const Armour& a : armours) {
        sm->PlayHit(mob->transform(), a.type);
        EXPECT_EQ(NullAudio::Last()->clip, a.clip) << a.type;
    }
}

TEST_F(BattleSoundsTest, VolumesSwitchesAndTheDelayedUpgradeSound) {
    sm->SetSound(-1);
    for (auto& s : sm->audioSources) EXPECT_FLOAT_EQ(s->volume(), 0);
    // 2 ends up as 1, and -1 above as 0: the value is clamped to 0..1.
    sm->SetSound(2);
    for (auto& s : sm->audioSources) EXPECT_FLOAT_EQ(s->volume(), 1);
    AudioSource* music = Camera::main()->GetComponent<AudioSource>();
    sm->SetMusic(0.25f);
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
    sm->MusicOn(false);
    EXPECT_FALSE(music->enabled());
    sm->MusicOn(true);
    EXPECT_TRUE(music->enabled());

    NullAudio::Clear();
    sm->SoundOn(false);
    sm->PlayHpSound();
    sm->PlayShootAt({});
    EXPECT_TRUE(NullAudio::Played().empty());
    sm->SoundOn(true);

    // The delay of 0.1 s is 6 frames: 3 frames (0.05 s) are too few, 8 are enough. Moving the hero
    // in between shows that the position is read when the sound plays, not when it is asked for.
    sm->PlayBattleUpgrade();
    Frames(3);
    EXPECT_EQ(NullAudio::Count("Battle/battleUpgradeConfirm"), 0) << "not before 0.1 s";
    hero->transform()->localPosition = {2, -4};
    Frames(5);
    ASSERT_EQ(NullAudio::Count("Battle/battleUpgradeConfirm"), 1);
    EXPECT_EQ(NullAudio::LastOf("Battle/battleUpgradeConfirm")->position, (Vector3{2, -4}))
        << "at the hero's position when it sounds";

    // A second manager stays without sources and is silent rather than failing.
    auto* copy = GameObject::Create("another")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance.get(), sm);
    EXPECT_TRUE(copy->audioSources.empty());
    copy->PlayShootAt({});
}

TEST_F(BattleSoundsTest, ContextVolumeSettersReachTheSceneSources) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    AudioSource* plain = GameObject::Create("plain")->AddComponent<AudioSource>();
    GameObject* marked = GameObject::Create("marked");
    AudioSource* kept = marked->AddComponent<AudioSource>();
    marked->AddComponent<IgnoreSoundCtr>();
    GameObject* hidden = GameObject::Create("hidden");
    AudioSource* hiddenSource = hidden->AddComponent<AudioSource>();
    hidden->SetActive(false);

    gc->SetSoundVolume(0);
    EXPECT_FLOAT_EQ(gc->gameConfigs.soundVolume, 0);
    for (auto& s : sm->audioSources) EXPECT_FLOAT_EQ(s->volume(), 0);
    EXPECT_FLOAT_EQ(plain->volume(), 0);
    EXPECT_FLOAT_EQ(hiddenSource->volume(), 0) << "inactive sources too";
    EXPECT_FLOAT_EQ(kept->volume(), 1) << "marked sources keep their volume";

    gc->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Camera::main()->GetComponent<AudioSource>()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(gc->gameConfigs.musicVolume, 0.5f);

    // Without a battle sound player only the stored value changes.
    Destroy(sm->gameObject());
    // The frame lets the destruction take effect before the setter looks for a player.
    Frames(1);
    gc->SetSoundVolume(1);
    EXPECT_FLOAT_EQ(gc->gameConfigs.soundVolume, 1);
    EXPECT_FLOAT_EQ(plain->volume(), 0);
}
