/*
 * Exercises audio playback through the null backend, which records what was asked to play, and
 * through SDL with a missing and a dummy driver. Each test gets a private asset folder, so clips
 * have files only where the test writes them. Sound advances when Engine::Frame runs, which lets
 * the tests measure playing time by counting frames of 1/60 s. The backend, the listener and the
 * time scale are process-wide, so they are reset between tests or cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {
// At this step half a second is 30 frames; the frame counts expected below are derived from it.
constexpr double kFrame = 1.0 / 60;

// A mono 16-bit PCM WAV of the given length, silent.
void WriteWav(const fs::path& p, double seconds, int rate = 22050) {
    fs::create_directories(p.parent_path());
    // The cast drops a part sample before doubling, so the byte count stays even: 0.25 s at 22050
    // Hz is 5512.5 samples, cut to 5512, or 11024 bytes.
    const uint32_t data = uint32_t(seconds * rate) * 2;
    std::ofstream o(p, std::ios::binary);
    // Both helpers write the host's byte order. WAV fields are little-endian, so this counts on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + data);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    // Bytes per second: one channel of 2-byte samples, so twice the rate. The next two fields are
    // the bytes per sample frame and the bits per sample.
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(data);
    std::vector<char> zeros(data, 0);
    o.write(zeros.data(), std::streamsize(zeros.size()));
}

struct AudioTest : ::testing::Test {
    fs::path root;
    void SetUp() override {
        Engine::Shutdown();
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        root = fs::temp_directory_path() / ("qv_audio_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        AudioClip::SetAssetRoot(root.string());
        Audio::UseNull();
        NullAudio::Clear();
        AudioListener::volume = 1;
        AudioListener::pause = false;
    }
    void TearDown() override {
        // The engine goes down while the audio backend is still up, so sources that are destroyed
        // here can still stop their voices.
        Engine::Shutdown();
        Audio::Shutdown();
        AudioListener::pause = false;
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a folder that can't be
        // removed doesn't fail the test.
        fs::remove_all(root, ec);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
    }
    static AudioSource* Source(const std::string& name) { return GameObject::Create(name)->AddComponent<AudioSource>(); }
    // Frames until the source falls silent (at most limit).
    static int FramesUntilSilent(AudioSource* s, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            Engine::Frame(kFrame);
            if (!s->isPlaying()) return n;
        }
        return -1;
    }
};
}  // namespace

TEST_F(AudioTest, NullBackendRecordsClipPitchVolumeSourceAndKind) {
    AudioSource* ring = Source("audiosource3");
    ring->transform()->SetPosition({1, -4, 0});
    ring->clip = AudioClip::Load("Battle/fire");
    ring->SetPitch(1.15f);
    ring->SetVolume(0.8f);
    ring->Play();
    // The folder and name form gives the same path as a joined one: this is recorded as "Sound/0".
    ring->PlayOneShot(AudioClip::Load("Sound", "0"), 0.5f);
    AudioSource* cam = Source("Main Camera");
    cam->music = true;
    cam->loop = true;
    cam->clip = AudioClip::Load("Music/battle1");
    cam->Play();
    Audio::PlayOneShot(AudioClip::Load("Sound/26"));

    const auto& p = NullAudio::Played();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].clip, "Battle/fire");
    EXPECT_FLOAT_EQ(p[0].pitch, 1.15f);
    EXPECT_FLOAT_EQ(p[0].volume, 0.8f);
    EXPECT_EQ(p[0].source, "audiosource3");
    EXPECT_EQ(p[0].kind, PlayKind::Source);
    EXPECT_EQ(p[0].position, Vector3(1, -4, 0));
    EXPECT_EQ(p[1].clip, "Sound/0");
    EXPECT_EQ(p[1].kind, PlayKind::OneShot);
    EXPECT_FLOAT_EQ(p[1].volume, 0.4f);  // source volume times the one-shot's scale
    EXPECT_TRUE(p[2].music());
    EXPECT_TRUE(p[2].loop);
    EXPECT_EQ(p[2].source, "Main Camera");
    // Audio::PlayOneShot plays without a source component, so the record has an empty source name.
    EXPECT_EQ(p[3].source, "");
    EXPECT_EQ(NullAudio::Count("Battle/fire"), 1);
    EXPECT_FLOAT_EQ(NullAudio::LastOf("Battle/fire")->pitch, 1.15f);
    NullAudio::Clear();
    EXPECT_TRUE(NullAudio::Played().empty());
}

TEST_F(AudioTest, MissingFilesPlaySilentlyWithoutWarnings) {
    AudioClip* c = AudioClip::Load("Sound/nothing_here");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->hasFile());
    EXPECT_EQ(c->name(), "nothing_here");
    // A second load returns the same object, so a length set on a clip holds for everyone who
    // loads that path.
    EXPECT_EQ(AudioClip::Load("Sound/nothing_here"), c);
    AudioSource* s = Source("s");
    s->clip = c;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0);
    EXPECT_FALSE(NullAudio::Last()->hasFile);
}

TEST_F(AudioTest, UnsafeClipNamesAreRefused) {
    // In order: a parent step, an absolute path, parent steps further in, an empty segment, a
    // trailing slash, a backslash, an empty name and a "." segment. These give null, unlike a
    // well-formed name without a file, which gives a silent clip.
    for (const char* bad : {"../secret", "/etc/passwd", "Sound/../../x", "Sound//x", "Sound/", "a\\b", "", "Sound/./x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(AudioClip::Load(bad), nullptr);
    }
    EXPECT_TRUE(AudioClip::LoadAll("../..").empty());
    EXPECT_NE(AudioClip::Load("Sound/sub/click"), nullptr);
}

TEST_F(AudioTest, ClipLengthsComeFromWavFilesAndFolderListingIsSorted) {
    // Written out of order, so the sorted result can't come from the order of creation.
    WriteWav(root / "audio/Sound/02_b.wav", 0.5);
    WriteWav(root / "audio/Sound/01_a.wav", 0.25);
    WriteWav(root / "audio/Sound/10_c.wav", 1.5);
    std::ofstream(root / "audio/Sound/readme.txt") << "not a sound";
    std::vector<std::string> names;
    for (AudioClip* c : AudioClip::LoadAll("Sound")) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"01_a", "02_b", "10_c"}));
    AudioClip* b = AudioClip::Load("Sound/02_b");
    EXPECT_TRUE(b->hasFile());
    EXPECT_NEAR(b->length(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(AudioClip::Load("Sound/missing")->length(), AudioClip::kDefaultLength);
}

TEST_F(AudioTest, PlayingLastsTheClipLengthOverPitchOnUnscaledTime) {
    AudioClip* c = AudioClip::Load("Sound/half");
    c->SetLength(0.5f);
    struct Case {
        float pitch, timeScale;
        int frames;
    };
    // Frames are length / |pitch| * 60. For 0.5 s, pitch 2 gives 15 and pitch 0.5 gives 60; -2
    // lasts as long as 2. A time scale of 0 still gives 30, because playback ignores it.
    for (Case k : {Case{1, 1, 30}, Case{2, 1, 15}, Case{0.5f, 1, 60}, Case{1, 0, 30}, Case{-2, 1, 15}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << k.pitch << " timeScale " << k.timeScale);
        AudioSource* s = Source("s");
        s->clip = c;
        s->SetPitch(k.pitch);
        Time::timeScale = k.timeScale;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(FramesUntilSilent(s), k.frames);
        // The scale is global, so it is put back before the next case.
        Time::timeScale = 1;
        Destroy(s->gameObject());
    }
}

TEST_F(AudioTest, OneShotsKeepASourceBusyAndAPoolReusesTheFirstFreeOne) {
    AudioClip* click = AudioClip::Load("Sound/0");
    click->SetLength(0.1f);
    std::vector<AudioSource*> pool;
    // The scan keeps pool order, so the earliest idle source wins and the pool grows only when
    // every source is busy.
    auto play = [&]() {  // the first idle source, or a new one
        AudioSource* free = nullptr;
        for (AudioSource* s : pool)
            if (!s->isPlaying()) {
                free = s;
                break;
            }
        if (!free) pool.push_back(free = Source("audioSource"));
        free->PlayOneShot(click);
        return free;
    };
    AudioSource* a = play();
    AudioSource* b = play();
    EXPECT_NE(a, b);
    // Six frames are 0.1 s, exactly the click's length. Both sources are idle by then, and the
    // next play takes a because it comes first.
    Frames(6);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(play(), a);
    EXPECT_EQ(pool.size(), 2u);
}

TEST_F(AudioTest, PlayReplacesTheMainClipStopEndsEverything) {
    AudioSource* s = Source("s");
    s->clip = AudioClip::Load("Sound/a");
    s->loop = true;
    s->Play();
    s->PlayOneShot(AudioClip::Load("Sound/b"));
    s->Play();  // restarts the main clip, the one-shot goes on
    // Two voices, not three: the second Play replaced the first main voice.
    EXPECT_EQ(Audio::playingVoices(), 2);
    // Ten seconds outlast the one-shot, so the looping main clip is the only voice left for Stop
    // to end.
    Frames(600);
    EXPECT_TRUE(s->isPlaying());  // looping
    EXPECT_EQ(Audio::playingVoices(), 1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::playingVoices(), 0);
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesFallSilent) {
    AudioSource* s = Source("Main Camera");
    s->clip = AudioClip::Load("Music/menu");
    s->music = true;
    s->loop = true;
    s->Play();
    s->SetEnabled(false);  // music switched off
    EXPECT_FALSE(s->isPlaying());
    // A disabled source refuses to play and logs a warning. Enabling it later starts sound here
    // only through playOnAwake, not because this call was remembered.
    s->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "disabled source"));
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;
    s->SetEnabled(true);  // and on again
    EXPECT_TRUE(s->isPlaying());
    Destroy(s->gameObject());
    // Destruction gets a frame to take effect before the voices are counted.
    Frames(1);
    EXPECT_EQ(Audio::playingVoices(), 0);
}

TEST_F(AudioTest, VolumePitchClampAndMuteAndListener) {
    AudioSource* s = Source("s");
    s->SetVolume(-1);
    EXPECT_EQ(s->volume(), 0);
    s->SetVolume(2);
    EXPECT_EQ(s->volume(), 1);
    s->SetPitch(9);
    // Pitch is capped at 3, as volume is held within 0 and 1.
    EXPECT_EQ(s->pitch(), 3);
    s->mute = true;
    s->clip = AudioClip::Load("Sound/x");
    s->clip->SetLength(0.5f);
    // Back to normal speed, so that the 0.5 s clip lasts 30 frames; at pitch 3 it would last 10.
    s->SetPitch(1);
    s->Play();
    // Muting doesn't suppress the play: it is still recorded and still takes its time.
    EXPECT_TRUE(NullAudio::Last()->muted);
    // The listener's pause holds playback without ending it.
    AudioListener::pause = true;
    // Two seconds is four times the clip's length, yet all 30 frames remain once the pause is
    // lifted. Under the listener's pause isPlaying stays true, whereas the source's own Pause
    // turns it false.
    Frames(120);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::pause = false;
    EXPECT_EQ(FramesUntilSilent(s), 30);
    // A paused source is not playing and resumes where it was.
    s->Play();
    Frames(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // These frames must not count: the position stays at 10 of 30 frames, which leaves 20 after
    // UnPause.
    Frames(60);
    s->UnPause();
    EXPECT_NEAR(s->time(), 10 / 60.f, 1e-4);
    EXPECT_EQ(FramesUntilSilent(s), 20);
}

TEST_F(AudioTest, SdlFallsBackToNullWithoutADevice) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // SDL reads the driver name when its audio starts, so the variable is set before this call. On
    // failure the null backend takes over, and later plays are recorded there.
    EXPECT_FALSE(Audio::UseSdl());
    EXPECT_STREQ(Audio::backendName(), "null");
    // Either message is accepted, as the failure may be reported at different stages of starting
    // up.
    EXPECT_TRUE(Log::Contains("no sound device") || Log::Contains("could not start"));
    AudioSource* s = Source("s");
    s->clip = AudioClip::Load("Sound/0");
    s->Play();
    EXPECT_EQ(NullAudio::Count("Sound/0"), 1);
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, SdlPlaysFilesAtAPitch) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Audio::UseSdl()) GTEST_SKIP() << "no dummy audio driver in this SDL";
    EXPECT_STREQ(Audio::backendName(), "sdl");
    // The file is written before the clip is first loaded, so its length comes from the file and
    // not from the default.
    WriteWav(root / "audio/Battle/hit.wav", 0.5);
    AudioSource* s = Source("audiosource1");
    s->clip = AudioClip::Load("Battle/hit");
    s->SetPitch(1.2f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->clip->length(), 0.5f, 0.01f);
    // 0.5 / 1.2 is about 0.417 s, which is 25 frames.
    EXPECT_EQ(FramesUntilSilent(s), 25);  // 0.5 s at pitch 1.2
    s->PlayOneShot(AudioClip::Load("Sound/missing"));  // silent, still timed
    EXPECT_TRUE(s->isPlaying());
    Audio::Shutdown();
    EXPECT_STREQ(Audio::backendName(), "null");
    ::unsetenv("SDL_AUDIODRIVER");
}
