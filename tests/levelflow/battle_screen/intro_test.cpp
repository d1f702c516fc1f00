// The battle screen's intro on a small screen of its own: the interface held clear and
// blocked for 3.5 s, the potion step, and input opening only when that step calls back.
#include "core/flow/game_state_viewer.h"
#include "battle/potions/combat_item_manager.h"
#include "battle/potions/potion_effect_ctrl.h"
#include "core/sounds/audio_manager.h"
#include "core/util/dont_clear_color.h"
#include "levelflow/battle_ui/before_fighting_ui.h"
#include "levelflow/battle_ui/do_tween_animation_zarn.h"
#include "levelflow/battle_ui/game_time_all_ui_ctr.h"
#include "levelflow/battle_ui/ignore_this_image.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/levelflow/battle_screen/battle_screen_support.h"

using namespace screentest;
using namespace qv;

namespace {

// Plays the intro on a hand-made canvas and counts the frames until the game state turns to
// Gaming. Build creates the interface, the banner, the potion step and the intro that drives them;
// a test sets the profile level, stock and advert state first, because the countdown begins with
// the first frame after Build. The intro clears and blocks the interface, fades it back in and
// hands over to the potion step. That step drinks, offers an advert or passes through, and its
// callback opens input. Tests stand in for the advert service by firing its events themselves.
GameObject* Ui(const char* name, Transform* parent) { return GameObject::CreateWith<RectTransform>(name, parent); }

struct IntroTest : BattleUiTest {
    // These pointers are null until Build fills them. The objects belong to the engine, not to the
    // fixture, so nothing here deletes them.
    GameTimeAllUICtr* intro = nullptr;
    BeforeFightingUI* banner = nullptr;
    PotionEffectCtrl* drinker = nullptr;
    Image* plain = nullptr;
    Image* ignored = nullptr;
    Image* keep = nullptr;
    Text* label = nullptr;
    GameObject* blocker = nullptr;
    GameObject* gz = nullptr;

    void Build() {
        Context();
        GameObject* canvas = Ui("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        GameObject* root = Ui("BattleUI", canvas->transform());
        plain = Ui("pause", root->transform())->AddComponent<Image>();
        // Four different values, none of them 0 or 1, so that a channel restored wrongly, or an
        // alpha simply set to 1, would be noticed after the fade.
        plain->color = {0.2f, 0.4f, 0.6f, 0.8f};
        ignored = Ui("bg", root->transform())->AddComponent<Image>();
        ignored->gameObject()->AddComponent<IgnoreThisImage>();
        keep = Ui("gzHint", root->transform())->AddComponent<Image>();
        keep->gameObject()->AddComponent<DontClearColor>();
        label = Ui("round", root->transform())->AddComponent<Text>();
        blocker = Ui("FullScreenBlockUI", root->transform());
        // Starts switched off, so finding it active after the first frame proves that the intro
        // switched it on.
        blocker->SetActive(false);
        gz = Ui("GZButton", root->transform());

        GameObject* b = Ui("BeforeFightingUI", canvas->transform());
        GameObject* bannerObj = Ui("banner", b->transform());
        Ui("title", bannerObj->transform())->AddComponent<Text>()->gameObject()->AddComponent<DoTweenAnimationZarn>()->ID = 0;
        Ui("start", bannerObj->transform());
        Ui("EndText", b->transform());
        banner = b->AddComponent<BeforeFightingUI>();
        banner->EndText = b->transform()->Find("EndText")->gameObject();

        GameObject* p = Ui("PotionEffect", canvas->transform());
        drinker = p->AddComponent<PotionEffectCtrl>();
        drinker->AdPotionPanel = Ui("AdPotionPanel", p->transform());
        drinker->cancelAdBtn = Ui("cancelAd", drinker->AdPotionPanel->transform())->AddComponent<Button>();
        drinker->confirmAdBtn = Ui("confirmAd", drinker->AdPotionPanel->transform())->AddComponent<Button>();
        drinker->cancelAdBtn->gameObject()->AddComponent<Image>();
        drinker->confirmAdBtn->gameObject()->AddComponent<Image>();
        drinker->LuckPotionIcon = Ui("luck", p->transform());
        drinker->DamagePotionIcon = Ui("damage", p->transform());
        drinker->MagicPotionIcon = Ui("magic", p->transform());

        // Added last, when the graphics it has to clear are already in place, and given its fields
        // before any frame runs.
        intro = root->AddComponent<GameTimeAllUICtr>();
        intro->FullScreenBlockUI = blocker;
        intro->GZButton = gz;
    }
    bool Gaming() { return GameStateViewer::Instance()->gameState == GameState::Gaming; }
    // Frames run until input opens.
    int FramesToInput() { return FramesUntil([&] { return Gaming(); }); }
    // The result of Find is used unchecked, so the context has to exist first; the potion test
    // calls Context() and runs a frame before it comes here.
    CombatItemManager& Items() { return *CombatItemManager::Find(); }
};

// Frames from the one the screen starts on to the end of the fade: the 3.5 s hold (210
// frames) and the 0.3 s fade (18). Each potion step adds a second, or a frame when it has
// nothing to drink.
constexpr int kIntroFrames = 210 + 18;

TEST_F(IntroTest, InterfaceIsHeldClearAndBlockedThenInputOpensAfterThePotionStep) {
    Profile().curLevelIndex = 5;
    Profile().curGameLevelIndex = 5;
    Build();
    Frames(1);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_FALSE(gz->activeSelf());
    EXPECT_FLOAT_EQ(plain->color.a, 0);
    EXPECT_FLOAT_EQ(label->color.a, 0);
    EXPECT_FLOAT_EQ(ignored->color.a, 1);
    EXPECT_FLOAT_EQ(keep->color.a, 0) << "only the level after an unlock keeps marked graphics";
    EXPECT_FLOAT_EQ(Context().gameConfigs.musicVolume, 0) << "music muted for the start sound";

    // One frame has already run, so n has to be 228 + 3 = 231 for input to open in frame 232.
    int n = FramesToInput();
    // No potion: three empty steps of one frame each.
    EXPECT_EQ(1 + n, 1 + kIntroFrames + 3);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(gz->activeSelf());
    // The fade ends at the image's own alpha of 0.8 and leaves its colour as it was.
    EXPECT_FLOAT_EQ(plain->color.a, 0.8f);
    EXPECT_FLOAT_EQ(plain->color.b, 0.6f);
    EXPECT_EQ(NullAudio::Count("Sound/" + std::string(AudioManager::kClipNames[27])), 1);
    EXPECT_FLOAT_EQ(Context().gameConfigs.musicVolume, 1) << "music back once the start sound is over";
}

TEST_F(IntroTest, TwoPotionsAreDrunkOneSecondApartBeforeInputOpens) {
    Profile().curLevelIndex = 20;
    Profile().curGameLevelIndex = 20;
    Context();
    // The stock needs the context running before it can be set and equipped. This frame comes
    // before the intro exists, which is why the sum below adds one more frame than in the first
    // test.
    Frames(1);
    CombatItemManager::LuckyPotionAmount(1);
    CombatItemManager::DamagePotionAmount(0);
    CombatItemManager::MagicPotionAmount(2);
    // All three kinds are chosen, including damage with a stock of 0, so that the step also meets
    // a chosen kind it cannot drink.
    Items().EquipLuckyPotion();
    Items().EquipDamagePotion();
    Items().EquipMagicPotion();
    Build();
    Frames(1);
    // The expected total is 2 + 228 + 121 = 351 frames, two of which have run by now, so n should
    // be 349.
    int n = FramesToInput();
    // Lucky and magic take a second each; the damage step finds none and waits a frame.
    EXPECT_EQ(1 + 1 + n, 2 + kIntroFrames + 60 + 1 + 60);
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), 0);
    EXPECT_EQ(CombatItemManager::MagicPotionAmount(), 1);
    EXPECT_FALSE(Items().isLuckyPotionEquiped);
    EXPECT_FALSE(Items().isMagicPotionEquiped);
    EXPECT_TRUE(Items().isDamagePotionEquiped) << "a kind with none left stays chosen";
}

TEST_F(IntroTest, AdvertOfferRefusedOrUnansweredStillOpensInput) {
    Profile().curLevelIndex = 13;
    Profile().curGameLevelIndex = 13;
    // With an advert loaded and no potion chosen, the potion step opens the offer instead of
    // running its three empty steps.
    ads->rewardedLoaded = true;
    Build();
    Frames(1);
    EXPECT_FALSE(drinker->AdPotionPanel->activeSelf());
    // The panel has to appear in the very frame in which the fade ends, with none of the one-frame
    // steps before it.
    int n = FramesUntil([&] { return drinker->AdPotionPanel->activeSelf(); });
    EXPECT_EQ(1 + n, 1 + kIntroFrames);
    Frames(120);
    EXPECT_FALSE(Gaming()) << "the offer holds the battle until it is answered";

    // The player takes the offer; the service cannot show the advert.
    drinker->confirmAdBtn->Press();
    EXPECT_FALSE(drinker->AdPotionPanel->activeSelf());
    EXPECT_EQ(ads->Count("ShowRewarded"), 1);
    // The test plays the service's part here. The failure has to lead to the same start of battle
    // as a refusal, with no potion given.
    ads->Fire(AdEvent(AdEventKind::RewardedPlayFailed, "", 3));
    Frames(2);
    EXPECT_TRUE(Gaming());
    EXPECT_FALSE(blocker->activeSelf());
    for (PotionTypes t : {PotionTypes::Lucky, PotionTypes::Damage, PotionTypes::Magic})
        EXPECT_EQ(CombatItemManager::Amount(t), 0);
}

TEST_F(IntroTest, AdvertThatNeverAnswersTimesOut) {
    Profile().curLevelIndex = 30;
    ads->rewardedLoaded = true;
    Build();
    Frames(1);
    FramesUntil([&] { return drinker->AdPotionPanel->activeSelf(); });
    drinker->confirmAdBtn->Press();
    ads->showing = false;  // nothing came on screen, and nothing will be reported
    // No event is fired in this test, so only the drinker's own timer can open input. Frames are
    // counted from the press on the confirm button, with two frames of tolerance.
    int n = FramesToInput();
    EXPECT_NEAR(n, int(drinker->advertAbsentTimeout * 60), 2);
    EXPECT_TRUE(Log::Contains("no answer"));
}

TEST_F(IntroTest, AdvertRewardDrinksOneFreePotionThenStarts) {
    Profile().curLevelIndex = 30;
    ads->rewardedLoaded = true;
    Build();
    Frames(1);
    FramesUntil([&] { return drinker->AdPotionPanel->activeSelf(); });
    drinker->confirmAdBtn->Press();
    ads->Fire(AdEvent(AdEventKind::RewardedReward, ""));
    // Both events arrive before another frame runs, so the close is known while the free potion is
    // still being drunk. The battle must wait for the drink and not start on the close.
    ads->Fire(AdEvent(AdEventKind::RewardedClosed, ""));
    Frames(2);
    EXPECT_FALSE(Gaming()) << "the close waits for the free potion";
    // One potion takes 60 frames. The tolerance of 2 makes up for the two frames already run since
    // the events.
    int n = FramesToInput();
    EXPECT_NEAR(n, 60, 2);
    for (PotionTypes t : {PotionTypes::Lucky, PotionTypes::Damage, PotionTypes::Magic})
        EXPECT_EQ(CombatItemManager::Amount(t), 0) << "a free potion costs nothing";
}

TEST_F(IntroTest, CancelledOfferStartsAtOnce) {
    Profile().curLevelIndex = 13;
    ads->rewardedLoaded = true;
    Build();
    Frames(1);
    FramesUntil([&] { return drinker->AdPotionPanel->activeSelf(); });
    drinker->cancelAdBtn->Press();
    // No frame runs between the press and this check, so the cancel button has to open input
    // within its own handler.
    EXPECT_TRUE(Gaming());
    EXPECT_EQ(ads->Count("ShowRewarded"), 0);
}

TEST_F(IntroTest, EndBannerShowsThreeSecondsBeforeItsAction) {
    Profile().curLevelIndex = 5;
    Build();
    FramesToInput();
    int opened = -1;
    int frame = 0;
    // The action notes the loop's counter at the moment it is called, which works because frame is
    // captured by reference. A value of -1 means that it has not been called yet.
    banner->ShowGameEnd([&] { opened = frame; });
    // The state and the end text change inside the call itself; only the action waits.
    EXPECT_EQ(GameStateViewer::Instance()->gameState, GameState::Clearing);
    EXPECT_TRUE(banner->EndText->activeSelf());
    // The counter is raised after each frame has run, so an action called during the 180th frame
    // records 180, three seconds at 60 frames a second. The limit of 200 ends the loop if it is
    // never called.
    for (frame = 1; frame <= 200 && opened < 0; ++frame) Frames(1);
    EXPECT_EQ(opened, 180);
    EXPECT_FALSE(banner->EndText->activeSelf());
    EXPECT_FALSE(banner->parent->activeSelf());
}

}  // namespace
