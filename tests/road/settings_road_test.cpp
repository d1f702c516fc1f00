// The settings window through the real scenes: the sound and music switches take effect and
// are kept across a restart, the language panel switches the whole game to German (and keeps
// it), contact and rate-us go through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/sounds/audio_manager.h"
#include "core/texts/language_sheets.h"
#include "core/cloud/cloud_save_service.h"
#include "menu/settings/data_process_window.h"
#include "menu/settings/settig_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null/null_audio.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/host/scripted_host.h"
#include "platform/input/input.h"
#include "platform/json/json.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/host/settings.h"
#include "platform/prefs/player_prefs.h"
#include "store/services/facebook_utils.h"
#include "tests/road/drawn_texts.h"
#include "tests/road/road_support.h"

namespace {
using namespace qv;
using qvroad::RoadTest;
using qvtest::Press;

constexpr int kGerman = 4;

struct SettingsRoad : RoadTest {
    void ToMenu() {
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
    }
    static SettigPanel& Window() { return *GameUIController::Instance->popOutPanel.settingPanel.panel; }
    static float MusicVolume() {
        Camera* cam = Camera::main();
        AudioSource* src = cam ? cam->GetComponent<AudioSource>() : nullptr;
        return src ? src->volume() : -1;
    }
    void OpenSettings() {
        ASSERT_TRUE(Press("Setting"));
        Step(30);
        ASSERT_TRUE(Shown(Window().gameObject()));
    }
    static std::string Sheet(int lan, const std::string& item) {
        for (const auto& row : LanguageSheets::StaticText(lan)->dataArray)
            if (row.item == item) return row.content;
        return "(no " + item + ")";
    }
    static std::string TitleText() {
        for (Text* t : Window().GetComponentsInChildren<Text>(true))
            if (t->gameObject()->name == "Title" && t->transform()->parent() == Window().transform()) return t->text;
        return {};
    }
    // Every drawn text with letters is one of that language's sheet texts; the others listed.
    static std::string Foreign(int lan) {
        roadtest::SheetTexts own(lan);
        std::string out;
        for (const auto& t : roadtest::DrawnTexts())
            if (roadtest::HasLetters(t.text) && !own.Holds(t.text)) out += "\n  \"" + t.text + "\" at " + t.where;
        return out;
    }
    static int SwitchClicks() {
        int n = 0;
        for (const PlayRecord& r : NullAudio::Played()) n += r.clip.find("switch") != std::string::npos;
        return n;
    }
};

TEST_F(SettingsRoad, SoundAndMusicSwitchesTakeEffectAndAreKept) {
    ReturningPlayer();
    ToMenu();
    // Nothing stored: both on; the window woke, applied them and hid itself.
    EXPECT_FALSE(Shown(Window().gameObject()));
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
    OpenSettings();
    EXPECT_EQ(Window().soundBtn->MusicOn_Off(), 1);

    // Sound off: stored, the interface sounds silent, and the switch's own click not heard.
    const int clicksBefore = SwitchClicks();
    ASSERT_TRUE(Press("SoundVolume"));
    Step(30);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::SOUND_KEY, 1), -1);
    EXPECT_FLOAT_EQ(GameContext::Instance()->gameConfigs.soundVolume, 0);
    for (auto& s : AudioManager::Instance()->audioSourcesPool)
        if (s) {
            EXPECT_FLOAT_EQ(s->volume(), 0);
        }
    EXPECT_EQ(SwitchClicks(), clicksBefore);
    EXPECT_FLOAT_EQ(Window().soundBtn->transform()->localPosition.x, Window().soundBtn->offPos->localPosition.x);

    // Music off: the menu's music at once, and stored.
    ASSERT_TRUE(Press("MusicVolume"));
    Step(30);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::MUSIC_KEY, 1), -1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    Capture("settings_switches_off.png");

    // A new process starts silent, the toggles showing their stored state before any tap.
    Restart();
    ToMenu();
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    EXPECT_FLOAT_EQ(GameContext::Instance()->gameConfigs.soundVolume, 0);
    MusicVolumeCtr& music = *Window().musicBtn;
    SoundVolumeCtr& sound = static_cast<SoundVolumeCtr&>(*Window().soundBtn);
    EXPECT_EQ(music.MusicOn_Off(), -1);
    EXPECT_EQ(sound.SoundOn_Off(), -1);
    EXPECT_FLOAT_EQ(music.transform()->localPosition.x, music.offPos->localPosition.x);
    EXPECT_FLOAT_EQ(music.fill->fillAmount, 1);

    // Sound on again: stored, and the click is heard.
    OpenSettings();
    ASSERT_TRUE(Press("SoundVolume"));
    Step(30);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::SOUND_KEY, 1), 1);
    EXPECT_FLOAT_EQ(GameContext::Instance()->gameConfigs.soundVolume, 1);
    EXPECT_FLOAT_EQ(sound.transform()->localPosition.x, sound.onPos->localPosition.x);
    EXPECT_FLOAT_EQ(sound.fill->fillAmount, 0);
}

TEST_F(SettingsRoad, GermanFromTheLanguagePanelReloadsTheGameAndIsKept) {
    ReturningPlayer();
    ToMenu();
    OpenSettings();
    EXPECT_EQ(TitleText(), Sheet(0, "key_settings"));
    ASSERT_TRUE(Press("LanguageBtn"));
    Step(10);
    ASSERT_TRUE(Shown(Window().languageDisplayPanel.get()));
    Capture("settings_language_panel.png");

    // The panel lies over the window's own buttons: a tap where the login button is stays on it.
    {
        std::optional<Vector2> login = EventSystem::FindPressable("FacebookLoginBtn");
        ASSERT_TRUE(login);
        Input::FeedDown(0, *login);
        Input::FeedUp(0, *login);
        Step(3);
        EXPECT_EQ(sandbox.host->Count(host::kActivityClass, host::kLoginFacebook), 0);
        EXPECT_TRUE(Shown(Window().languageDisplayPanel.get()));
    }

    // The language already chosen changes nothing; the panel stays open.
    ASSERT_TRUE(Press("buttonEn"));
    Step(10);
    EXPECT_EQ(Active(), "chooseLevelnewscene");
    EXPECT_TRUE(Shown(Window().languageDisplayPanel.get()));

    // German: stored, the game reloads through the loading scene and opens on the main page.
    ASSERT_TRUE(Press("buttonDe"));
    ASSERT_TRUE(RunUntilScene("qv1_LoadingScene", 2));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    EXPECT_EQ(int(LanguageIDRecord::LanguageID), kGerman);
    EXPECT_EQ(PlayerPrefs::GetInt(LanguageIDRecord::CURRENT_LAN_ID, -1), kGerman);
    OpenSettings();
    EXPECT_EQ(TitleText(), Sheet(kGerman, "key_settings"));
    EXPECT_NE(TitleText(), Sheet(0, "key_settings"));
    Capture("settings_de.png");
    EXPECT_EQ(Foreign(kGerman), "");

    // The menu, the map, the before-fight panel and the battle all read German.
    ASSERT_TRUE(Press("CloseBtn"));
    Step(30);
    EXPECT_EQ(Foreign(kGerman), "") << "menu";
    Capture("menu_de.png");
    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    EXPECT_EQ(Foreign(kGerman), "") << "map";
    Capture("map_de.png");
    {
        // The chapter's long German name stays between the back button and the stamina icon.
        Transform* bar = GameUIController::Instance->chapter.ChooseLevelMap->transform()->Find("ReadyTopBar");
        ASSERT_NE(bar, nullptr);
        auto span = [](Transform* t) {
            Vector3 c[4];
            static_cast<RectTransform*>(t)->GetWorldCorners(c);
            return std::pair{c[0].x, c[2].x};
        };
        Text* title = nullptr;
        for (Text* t : bar->Find("ChapterTitles")->GetComponentsInChildren<Text>())
            if (t->gameObject()->activeInHierarchy()) title = t;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, Sheet(kGerman, "key_chapterName1"));
        EXPECT_TRUE(title->resizeTextForBestFit);
        EXPECT_GT(span(title->transform()).first, span(bar->Find("backToMainUI_btn")).second);
        EXPECT_LT(span(title->transform()).second, span(bar->Find("icon")).first);
    }
    ASSERT_TRUE(Press("LevelBtn1"));
    Step(30);
    EXPECT_EQ(Foreign(kGerman), "") << "before fight";
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    Step(90);
    EXPECT_EQ(Foreign(kGerman), "") << "battle";
    Capture("battle_de.png");

    // A new process keeps German, the German button showing its chosen look.
    Restart();
    ToMenu();
    EXPECT_EQ(int(LanguageIDRecord::LanguageID), kGerman);
    OpenSettings();
    EXPECT_EQ(TitleText(), Sheet(kGerman, "key_settings"));
    Transform* de = Window().otherObjs.buttonDe->transform();
    EXPECT_TRUE(de->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(de->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Window().otherObjs.buttonEn->transform()->GetChild(1)->gameObject()->activeSelf());

    // The back key hides the language panel it opened, and nothing else.
    ASSERT_TRUE(Press("LanguageBtn"));
    Step(10);
    Input::FeedBack();
    Step(10);
    EXPECT_FALSE(Shown(Window().languageDisplayPanel.get()));
    EXPECT_TRUE(Shown(Window().gameObject()));
}

TEST_F(SettingsRoad, ContactAndRateUsGoThroughTheHost) {
    ReturningPlayer();
    ToMenu();
    OpenSettings();
    ASSERT_TRUE(Press("RateUsBtn"));
    const auto& calls = sandbox.host->Calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const HostCall& c) {
        return c.isStatic && c.className == host::kActivityClass && c.method == host::kRateUs;
    }));
    ASSERT_TRUE(Press("ContactUsBtn"));
    Step(30);  // opened after the click's 0.3 s
    ASSERT_EQ(sandbox.host->OpenedUrls().size(), 1u);
    EXPECT_EQ(sandbox.host->OpenedUrls()[0], Settings::GetString("pages.social_page"));
    ASSERT_TRUE(Press("FacebookShareBtn"));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const HostCall& c) { return c.method == host::kFaceBookShare; }));
}

// The games service as the phone's side answers: one stored snapshot, and the sign-in.
struct CloudRoad : SettingsRoad {
    std::string cloud;
    void SetUp() override {
        SettingsRoad::SetUp();
        CloudSaveService::Reset();
        ScriptedHost* h = sandbox.host;
        h->OnCall(host::kActivityClass, host::kSaveSnapshot, [this, h](const HostCall& c) {
            if (const std::string* t = ArgString(c.args, 0)) cloud = *t;
            h->Send(host::kContextObject, host::kOnSnapshotSaved);
            return std::optional<HostValue>();
        });
        h->OnCall(host::kActivityClass, host::kLoadSnapshot, [this, h](const HostCall&) {
            h->Send(host::kContextObject, host::kOnSnapshotLoaded, cloud.empty() ? host::kNilSnapshot : cloud);
            return std::optional<HostValue>();
        });
        SignedIn(true);
    }
    void SignedIn(bool yes) { sandbox.host->Answer(host::kActivityClass, host::kSignInPlayGamesService, yes); }
    static DataProcessWindowCtr& Dialog(bool load) {
        return load ? *Window().loadWindow : *Window().saveWindow;
    }
    static std::string FinishText(bool load) { return Dialog(load).mfinish.finish->text; }
    // Opens a dialog by its button and confirms it; the answer comes and is shown.
    void Confirm(bool load) {
        ASSERT_TRUE(Press(load ? "CloudLoadBtn" : "CloudSaveBtn"));
        Step(5);
        ASSERT_TRUE(Shown(Dialog(load).gameObject()));
        EXPECT_TRUE(Shown(Dialog(load).mquest.quest->gameObject()));
        ASSERT_TRUE(Press("CloudYesBtn"));
        Step(10);
        EXPECT_EQ(Dialog(load).State(), DataProcessWindowCtr::kFinished);
    }
    static bool ShowsText(const std::string& s) {
        for (const auto& t : roadtest::DrawnTexts())
            if (t.text == s) return true;
        return false;
    }
    // The same player on another device: a new folder, the tutorial played there.
    void NewDevice(const std::string& tag) {
        ASSERT_TRUE(sandbox.NewFolder(tag));
        Restart();
        ReturningPlayer();
        ToMenu();
        CloseTheStartUpWindow();
    }
};

// Saved on one device, loaded on a new one by the player's presses; however the load dialog
// is closed (its button, the back key) the game restarts on the loaded progress and keeps it.
TEST_F(CloudRoad, SaveThenLoadOnANewDeviceThroughTheDialogs) {
    ReturningPlayer();
    Profile().gold = 4321;
    Profile().diamond = 77;
    GameContext::Instance()->SaveAll();
    ToMenu();
    CloseTheStartUpWindow();
    OpenSettings();
    Capture("settings_en.png");
    Confirm(false);
    EXPECT_EQ(FinishText(false), Sheet(0, "key_cloudSaved"));
    EXPECT_EQ(Foreign(0), "");
    Capture("cloud_saved.png");
    ASSERT_FALSE(cloud.empty());
    ASSERT_TRUE(Press("CloudOkBtn"));
    Step(5);
    EXPECT_FALSE(Shown(Dialog(false).gameObject()));
    EXPECT_TRUE(Shown(Window().gameObject()));

    for (bool byBackKey : {false, true}) {
        NewDevice(byBackKey ? "cloud_back" : "cloud_button");
        ASSERT_NE(Profile().gold, 4321);
        OpenSettings();
        Confirm(true);
        EXPECT_EQ(FinishText(true), Sheet(0, "key_cloudLoaded"));
        EXPECT_EQ(Profile().gold, 4321);
        if (!byBackKey) Capture("cloud_loaded.png");
        if (byBackKey) Input::FeedBack();
        else ASSERT_TRUE(Press("CloudOkBtn"));
        ASSERT_TRUE(RunUntilScene("qv1_LoadingScene", 2)) << byBackKey;
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene")) << byBackKey;
        Step(60);
        EXPECT_TRUE(ShowsText("4321")) << "the menu shows the loaded gold; back key: " << byBackKey;
        Restart();
        EXPECT_EQ(Profile().gold, 4321) << byBackKey;
        EXPECT_EQ(Profile().diamond, 77) << byBackKey;
    }
}

// A refused sign-in opens nothing and tells the player; an empty cloud changes nothing and
// says so, and its close does not restart; a dialog closed while busy drops the request.
TEST_F(CloudRoad, RefusedSignInEmptyCloudAndCancelChangeNothing) {
    ReturningPlayer();
    ToMenu();
    CloseTheStartUpWindow();
    OpenSettings();
    SignedIn(false);
    ASSERT_TRUE(Press("CloudLoadBtn"));
    Step(5);
    EXPECT_FALSE(Shown(Dialog(true).gameObject()));
    EXPECT_TRUE(Shown(Window().gameObject()));
    EXPECT_TRUE(ShowsText(Sheet(0, "key_cloudSignInRefused")));
    Capture("cloud_sign_in_refused.png");

    SignedIn(true);
    const int gold = Profile().gold;
    Confirm(true);
    EXPECT_EQ(FinishText(true), Sheet(0, "key_cloudNothingStored"));
    ASSERT_TRUE(Press("CloudOkBtn"));
    Step(30);
    EXPECT_EQ(Active(), "chooseLevelnewscene");
    EXPECT_EQ(Profile().gold, gold);

    // Busy: the answer has not come when the player cancels; when it comes it is ignored.
    cloud = json::ToJson(CloudSaveService::GetCurrentGameData());
    sandbox.host->OnCall(host::kActivityClass, host::kLoadSnapshot, [](const HostCall&) { return std::optional<HostValue>(); });
    ASSERT_TRUE(Press("CloudLoadBtn"));
    Step(5);
    ASSERT_TRUE(Press("CloudYesBtn"));
    Step(5);
    EXPECT_EQ(Dialog(true).State(), DataProcessWindowCtr::kProcessing);
    EXPECT_EQ(Foreign(0), "");
    Input::FeedBack();
    Step(5);
    EXPECT_FALSE(Shown(Dialog(true).gameObject()));
    HostSendMessage(host::kContextObject, host::kOnSnapshotLoaded, cloud);
    Step(30);
    EXPECT_EQ(Active(), "chooseLevelnewscene");
    EXPECT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::Idle);
}

// The login reward pays for a login the player asked for, once; a login answer nobody asked
// for pays nothing; what was paid is kept.
TEST_F(SettingsRoad, TheLoginRewardPaysOnlyForALoginAskedFor) {
    ReturningPlayer();
    ToMenu();
    const int gold = Profile().gold;
    HostSendMessage(host::kContextObject, host::kOnFacebookLoggedIn, "someone");
    Step(10);
    EXPECT_EQ(Profile().gold, gold);
    OpenSettings();
    ASSERT_TRUE(Press("FacebookLoginBtn"));
    HostSendMessage(host::kContextObject, host::kOnFacebookLoggedIn, "player");
    Step(10);
    EXPECT_EQ(Profile().gold, gold + 500);
    HostSendMessage(host::kContextObject, host::kOnFacebookLoggedIn, "player");
    Step(10);
    ASSERT_TRUE(Press("FacebookLoginBtn"));
    HostSendMessage(host::kContextObject, host::kOnFacebookLoggedIn, "player");
    Step(10);
    EXPECT_EQ(Profile().gold, gold + 500);
    Restart();
    EXPECT_EQ(Profile().gold, gold + 500);
}

// Only web pages are opened from the settings; anything else could be a command to a shell.
TEST(SocialPageAddress, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://quorvel.example/community", true},
        {"http://quorvel.example/a?b=c", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.example/;rm -rf ~", false},
        {"https://x.example/$(reboot)`id`", false},
        {"https://x.example/\"quoted\"", false},
        {"https://x.example/\nsecond", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FacebookUtils::IsWebAddress(c.url), c.ok) << c.url;
}

}  // namespace
