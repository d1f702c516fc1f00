// The advert button and the store's free gold and diamond tiles: what they show, what a tap
// checks at the tap, and the tiles' daily views and cool-downs saved with their rewards.
#include <gtest/gtest.h>

#include "core/contracts/quest_services.h"
#include "core/services/fire_base_remote_config.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/ads/ad_button.h"
#include "store/ads/ad_coin_ctr.h"
#include "tests/store/ads/ads_support.h"

namespace {
using namespace adstest;
using qv::GameObject;
using qv::PlayerPrefs;

// Builds the advert button and the reward tile from bare game objects and drives them through the
// fixture's scripted advert service. A tap goes in through OnTap or WatchAD, and the double counts
// the shows it is asked for. Reward and Close then queue the service's answers, which reach the
// game only when Frames runs. Results are read from the profile, the stored counts and the
// component's own state, in places again after KillAndReopen, which sees only what had already
// reached the disk.
struct ButtonTest : AdsTest {
    // A button as the scenes build it: the button on the object, its look as the first child.
    ADButton* Make(ADButton::ADTYPE type, ADButton::ADButtonType mode = ADButton::ADButtonType::paster) {
        GameObject* root = GameObject::Create("AdBtn");
        // Inactive until the type, the mode and the child are in place, so the button does not
        // start up with default values.
        root->SetActive(false);
        root->AddComponent<qv::Button>();
        ADButton* b = root->AddComponent<ADButton>();
        b->adTYPE = type;
        b->m_aDButtonType = mode;
        GameObject::Create("Visible", root->transform());
        root->SetActive(true);
        Frames(1);
        return b;
    }
};

struct Showing {
    const char* name;
    ADButton::ADTYPE type;
    ADButton::ADButtonType mode;
    int staminaLeft;
    bool tutorial;
    bool shown;
};
struct EachShowing : ButtonTest, ::testing::WithParamInterface<Showing> {};

TEST_P(EachShowing, TheButtonShowsByItsPlacement) {
    const Showing& c = GetParam();
    Profile().curLevelIndex = 10;
    PlayerPrefs::SetInt(GameContext::ADS_STAMINA_TIMES, c.staminaLeft);
    // Lives on this test's stack, so the services that Register returned must be put back before
    // the test ends, or a dead object stays registered.
    struct Tutorial : QuestServices {
        bool IsPrimeTutorial() override { return true; }
    } tutorial;
    QuestServices* game = c.tutorial ? QuestServices::Register(&tutorial) : nullptr;
    ADButton* b = Make(c.type, c.mode);
    b->InitADBtn();
    // EXPECT rather than ASSERT: a failing row still reaches the restore below.
    EXPECT_EQ(b->Shown(), c.shown);
    if (game) QuestServices::Register(game);
}

using T = ADButton::ADTYPE;
using M = ADButton::ADButtonType;
// Several rows differ in one field only. StaminaUsedUp is StaminaReady with 0 views left,
// HiddenInTheTutorial is GoldReady inside the tutorial, and the two embed rows differ by mode, so
// staticPositon alone keeps the second one visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, EachShowing,
    ::testing::Values(Showing{"GoldReady", T::getCoin, M::paster, 5, false, true},
                      Showing{"StaminaReady", T::getStamina, M::paster, 5, false, true},
                      Showing{"StaminaUsedUp", T::getStamina, M::paster, 0, false, false},
                      Showing{"StarNever", T::getStar, M::paster, 5, false, false},
                      Showing{"EmbedNotPaced", T::embedAD, M::paster, 5, false, false},
                      Showing{"StaticStaysWhenNotReady", T::embedAD, M::staticPositon, 5, false, true},
                      Showing{"HiddenInTheTutorial", T::getCoin, M::paster, 5, true, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ButtonTest, ATapChecksAgainAndNeverTakesTheCountBelowZero) {
    Profile().curLevelIndex = 10;
    // Built before the count is set to 0, so the refusal has to come from a check made in OnTap.
    ADButton* stamina = Make(T::getStamina, M::staticPositon);
    PlayerPrefs::SetInt(GameContext::ADS_STAMINA_TIMES, 0);
    stamina->OnTap();
    EXPECT_EQ(ads->Count("ShowRewarded"), 0) << "no stamina advert left today";
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::ADS_STAMINA_TIMES, -1), 0);

    Context().remoteConfig->FetchParams("stamina_ad_enable:0");
    PlayerPrefs::SetInt(GameContext::ADS_STAMINA_TIMES, 1);
    stamina->OnTap();
    EXPECT_EQ(ads->Count("ShowRewarded"), 0) << "switched off";

    // The count is not stored again here. The 1 set above must have survived the refused tap, or
    // this tap would show nothing.
    Context().remoteConfig->FetchParams("stamina_ad_enable:1");
    const int before = Profile().stamina;
    stamina->OnTap();
    EXPECT_EQ(ads->Count("ShowRewarded"), 1);
    Reward();
    Close();
    Frames(2);
    EXPECT_EQ(Profile().stamina, before + 3);
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::ADS_STAMINA_TIMES, -1), 0);
    KillAndReopen();
    EXPECT_EQ(Profile().stamina, before + 3) << "the stamina and the count in one save";
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::ADS_STAMINA_TIMES, -1), 0);
}

TEST_F(ButtonTest, TheEmbedButtonNeverShowsAnInterstitialThePacingRefuses) {
    // With an interstitial ready, a refusal can come only from the rules: level 2 is too low, and
    // at level 8 removeAd is what refuses.
    ads->interstitialReady = true;
    Profile().curLevelIndex = 2;
    ADButton* embed = Make(T::embedAD, M::staticPositon);
    embed->OnTap();
    EXPECT_EQ(ads->Count("ShowInterstitial"), 0);
    Profile().curLevelIndex = 8;
    Profile().removeAd = 1;
    embed->OnTap();
    EXPECT_EQ(ads->Count("ShowInterstitial"), 0);
}

TEST_F(ButtonTest, TheGoldButtonHidesWhenItsAdvertPaysAndADestroyedButtonIsNoHarm) {
    Profile().curLevelIndex = 10;
    ADButton* gold = Make(T::getCoin);
    ASSERT_TRUE(gold->Shown());
    gold->OnTap();
    // Only the reward is sent, so the button must hide on payment without waiting for the close.
    Reward();
    Frames(1);
    EXPECT_FALSE(gold->Shown());

    ADButton* again = Make(T::getCoin);
    const int before = Profile().gold;
    // Ends the first advert, because the manager follows one at a time and would refuse the next
    // tap.
    Close();
    Frames(3);
    again->OnTap();
    // The frame after this completes the removal before the reward is sent, so the payment cannot
    // lean on the button.
    qv::Destroy(again->gameObject());
    Frames(1);
    Reward();
    Frames(1);
    EXPECT_EQ(Profile().gold, before + 100) << "the gold is paid though its button is gone";
}

// ---- the tiles ----

struct TileTest : AdsTest {
    ADCoinCtr* Make(ADCoinCtr::RewardType kind) {
        GameObject* root = GameObject::Create("Tile");
        // As with the button, the kind and the child references are set before activation.
        root->SetActive(false);
        ADCoinCtr* t = root->AddComponent<ADCoinCtr>();
        t->rType = kind;
        auto label = [&](const char* name) {
            return GameObject::Create(name, root->transform())->AddComponent<qv::Text>();
        };
        t->coinNum = label("coinNum");
        t->t_times = label("times");
        t->t_cdTime = label("cd");
        t->b_watch = GameObject::Create("watch", root->transform())->AddComponent<qv::Button>();
        t->mUIObject = GameObject::Create("body", root->transform());
        t->i_point = GameObject::Create("dot", root->transform());
        root->SetActive(true);
        Frames(1);
        return t;
    }
    void Watch(ADCoinCtr* t) {
        // Expects a ready tile: if WatchAD refuses, the two answers below belong to no advert and
        // nothing is paid.
        t->WatchAD();
        Reward();
        Close();
        Frames(2);
    }
};

TEST_F(TileTest, TenGoldViewsADayEachSavedWithItsCountAndCoolDown) {
    Profile().curLevelIndex = 10;
    ADCoinCtr* tile = Make(ADCoinCtr::RewardType::coin);
    EXPECT_EQ(tile->coinNum->text, "200");
    EXPECT_TRUE(tile->isReady);
    const int gold = Profile().gold;
    Watch(tile);
    EXPECT_EQ(Profile().gold, gold + 200);
    EXPECT_EQ(ADCoinCtr::WatchCoinTimes(), 9);
    EXPECT_FALSE(tile->b_watch->interactable);
    Seconds(0.6);
    // Only the minutes are compared, as the seconds depend on the frames run; under a minute
    // remains, so they read 00.
    EXPECT_EQ(tile->t_cdTime->text.substr(0, 3), "00:");
    EXPECT_TRUE(tile->t_cdTime->gameObject()->activeSelf());
    // A tap while it cools down plays nothing.
    tile->WatchAD();
    EXPECT_EQ(ads->Count("ShowRewarded"), 1);
    // Starts at 2 because one view is already done. Nine more at 200 gold each bring the total to
    // 2000, and each wait of 61 s outlasts the cool-down.
    for (int i = 2; i <= 10; ++i) {
        Seconds(61);
        ASSERT_TRUE(tile->isReady) << i;
        Watch(tile);
    }
    EXPECT_EQ(Profile().gold, gold + 2000);
    EXPECT_EQ(ADCoinCtr::WatchCoinTimes(), 0);
    // The cool-down has passed again, so what keeps the tile off now is the used-up count, and no
    // countdown is shown.
    Seconds(61);
    EXPECT_FALSE(tile->isReady);
    EXPECT_FALSE(tile->b_watch->interactable);
    EXPECT_FALSE(tile->t_cdTime->gameObject()->activeSelf());
    tile->WatchAD();
    EXPECT_EQ(ads->Count("ShowRewarded"), 10);
    KillAndReopen();
    EXPECT_EQ(Profile().gold, gold + 2000);
    EXPECT_EQ(ADCoinCtr::WatchCoinTimes(), 0);
}

TEST_F(TileTest, ADiamondTileSharesTheDiamondViewsAndItsRedDot) {
    Profile().curLevelIndex = 10;
    ADCoinCtr* gems = Make(ADCoinCtr::RewardType::gems);
    ADCoinCtr* dot = Make(ADCoinCtr::RewardType::none);
    EXPECT_TRUE(dot->i_point->activeSelf());
    EXPECT_TRUE(dot->mUIObject->activeSelf());
    const int diamonds = Profile().diamond;
    Watch(gems);
    EXPECT_EQ(Profile().diamond, diamonds + 20);
    EXPECT_EQ(ADCoinCtr::WatchGemsTimes(), 9);
    // Nine views are left, so the dot goes out because of the cool-down and not the count.
    Seconds(0.6);
    EXPECT_FALSE(dot->i_point->activeSelf()) << "the shared cool-down holds the other tile too";
}

TEST_F(TileTest, AnUnreadyAdvertHidesTheSelfHidingTile) {
    Profile().curLevelIndex = 10;
    // Set before the tile is made, so its very first frame already finds no advert.
    ads->rewardedLoaded = false;
    ADCoinCtr* dot = Make(ADCoinCtr::RewardType::none);
    EXPECT_FALSE(dot->mUIObject->activeSelf());
}

}  // namespace
