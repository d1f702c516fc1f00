// The hero page of the main menu, built by its scene builder and driven by touches: the
// roster and its buttons, buying a hero, the upgrade cards, the stone window and the skill
// buttons.
#include <gtest/gtest.h>

#include <functional>

#include "store/ads/ad_mgr.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/records/player_prefs_extend.h"
#include "core/texts/static_text_language_package_manager.h"
#include "menu/heroes/buy_stone_window_ctr.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/hero_skill_page.h"
#include "menu/heroes/upgrade_cards.h"
#include "menu/widgets/text_color_gradient.h"
#include "platform/engine/resources.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/menu/menu_support.h"

using namespace qv;
using menutest::MenuTest;

namespace {

UserProfiles Stored() { return PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE); }

// The stone advert as the advert manager answers it: ready or not, and the reward kept for
// the test to pay when it likes.
struct StoneAdverts : IAdMgr {
    bool ready = true;
    TimeSpan coolDown;
    int played = 0;
    std::function<void(int, int)> paid;
    bool IsRewardBasedVideoLoaded() override { return ready; }
    bool IsStoneAdReady() override { return ready; }
    TimeSpan GetStoneTimeSpan() override { return coolDown; }
    // The advert layer pays through the window's credit when the reward comes.
    void PlaySoneAd(RewardType, Done) override {
        ++played;
        paid = AdMgr::WatchADGetStoneEndCallBack;
    }
};

struct HeroPageTest : MenuTest {
    GameUIController* menu = nullptr;

    void SetUp() override {
        MenuTest::SetUp();
        // The texts, as the loading scene leaves them for the menu.
        Resources::Register("Test/HeroTexts", [](GameObject& root) {
            root.AddComponent<StaticTextLanguagePackageManager>()->UseShippedSheets();
        });
        Instantiate(Resources::Load("Test/HeroTexts"));
    }
    void OpenHeroes() {
        menu = &LoadMenu();
        ASSERT_TRUE(Press("CharacterBtn"));
    }
    static RolesManager& Roster() { return *RolesManager::Instance; }
    static bool Pressable(const std::string& name) { return EventSystem::FindPressable(name).has_value(); }
    static PlayerAttributeContentCtr* CardOf(PlayerCardType t) {
        for (PlayerAttributeContentCtr* c : FindObjectsOfType<PlayerAttributeContentCtr>(true))
            if (c->m_CardType == t) return c;
        return nullptr;
    }
    static int BackKeys() { return EscapeKeyCtr::Instance()->Count(); }
    void Capture(const std::string& file) {
        SceneRenderer::ClearPlaceholders();
        Frames(30);
        EXPECT_TRUE(SceneRenderer::CapturePng(qvtest::ShotPath(sandbox.dir, file))) << file;
        EXPECT_TRUE(SceneRenderer::PlaceholdersDrawn().empty()) << file;
    }
};

TEST_F(HeroPageTest, TheRosterShowsFiveHeroesAndTheCardOfHeroesToCome) {
    OpenHeroes();
    ASSERT_EQ(Roster().getRoleLength(), 6);
    EXPECT_EQ(RolesManager::CurrentRoleID(), 0);
    EXPECT_FALSE(Pressable("RoleLeft"));
    // The arcane hero is the chosen one of a new player.
    EXPECT_TRUE(Shown(Roster().buttons->selected));
    EXPECT_FALSE(Pressable("RoleBuyBtn"));
    struct Step {
        int id;
        bool buy;
    } steps[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        ASSERT_TRUE(Press("RoleRight"));
        EXPECT_EQ(RolesManager::CurrentRoleID(), s.id);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Roster().Role(i)->transform()->GetChild(0)->gameObject()->activeInHierarchy(), i == s.id);
        EXPECT_EQ(Pressable("RoleBuyBtn"), s.buy);
        EXPECT_FALSE(Pressable("RoleSelectBtn"));
    }
    // The last card offers nothing and the arrow stops there.
    EXPECT_FALSE(Shown(Roster().buttons->selected));
    EXPECT_FALSE(Pressable("RoleRight"));
    EXPECT_FALSE(Pressable("UpgradeBtn_Ball"));
    EXPECT_FALSE(Pressable("MoreStones_Ball"));
    EXPECT_EQ(CardOf(PlayerCardType::Ball)->skillLevel->text, "");
    ASSERT_TRUE(Press("RoleLeft"));
    EXPECT_EQ(RolesManager::CurrentRoleID(), 4);
    // The card's texts come from the sheets.
    EXPECT_EQ(Roster().Role(4)->GetComponentInChildren<Text>(true)->text, "Storm Ranger");
}

TEST_F(HeroPageTest, BuyingAHeroForGoldUnlocksAndSavesItAtTheTapAndThePopUpOnlyShowsIt) {
    Profile().gold = 19999;
    OpenHeroes();
    Roster().Jump2Role(LEI_DIAN);
    Frames(2);
    EXPECT_EQ(Roster().Role(LEI_DIAN)->buttonState, RoleCtr::ButtonState::unlockNow);
    // The name's lettering: grey while locked, gold once bought.
    const TextColorGradient& name = *Roster().Role(LEI_DIAN)->nameGradient;
    EXPECT_TRUE(name.locked);
    EXPECT_FALSE(Roster().Role(AO_SHU)->nameGradient->locked);
    ASSERT_TRUE(Press("RoleBuyBtn"));
    EXPECT_EQ(Profile().leidianUnlock, 0);
    EXPECT_EQ(Profile().gold, 19999);
    EXPECT_FALSE(Roster().buttons->newRolePanel->Shown());

    Profile().gold = 20000;
    const int keys = BackKeys();
    ASSERT_TRUE(Press("RoleBuyBtn"));
    // Paid and unlocked on disk before the pop-up is even closed.
    EXPECT_EQ(Stored().gold, 0);
    EXPECT_EQ(Stored().leidianUnlock, 1);
    EXPECT_EQ(menu->topPanel.coin.CoinNum->text.empty(), false);
    EXPECT_TRUE(Roster().buttons->newRolePanel->Shown());
    EXPECT_EQ(BackKeys(), keys + 1);
    ASSERT_TRUE(Press("GetNewRoleCloseBtn"));
    EXPECT_FALSE(Roster().buttons->newRolePanel->Shown());
    EXPECT_EQ(BackKeys(), keys);
    EXPECT_EQ(Roster().Role(LEI_DIAN)->buttonState, RoleCtr::ButtonState::choose);
    EXPECT_FALSE(name.locked);
    EXPECT_TRUE(Pressable("RoleSelectBtn"));

    // Selecting: the choice of the next battle, kept across a restart of the menu.
    ASSERT_TRUE(Press("RoleSelectBtn"));
    EXPECT_EQ(PlayerPrefs::GetInt(RolesManager::LAST_SELECT_ROLE_ID), LEI_DIAN);
    EXPECT_EQ(Stored().curBullet, LEI_DIAN);
    EXPECT_TRUE(Shown(Roster().buttons->selected));
    LeaveMenu();
    OpenHeroes();
    EXPECT_EQ(RolesManager::CurrentRoleID(), LEI_DIAN);
    EXPECT_EQ(Roster().Role(LEI_DIAN)->buttonState, RoleCtr::ButtonState::selected);
    EXPECT_EQ(Roster().Role(AO_SHU)->buttonState, RoleCtr::ButtonState::choose);
}

TEST_F(HeroPageTest, AnUpgradeCardSellsItsStepsUntilTheStonesRunOutAndShowsLevelFive) {
    Profile().gold = 10000;
    Profile().dmgStone = 30;
    OpenHeroes();
    PlayerAttributeContentCtr& ball = *CardOf(PlayerCardType::Ball);
    EXPECT_EQ(ball.skillLevel->text, "24");
    ASSERT_TRUE(Press("UpgradeBtn_Ball"));
    ASSERT_TRUE(Press("UpgradeBtn_Ball"));
    EXPECT_EQ(Stored().bulletLevel_aoshu, 2);
    EXPECT_EQ(Stored().gold, 10000 - 500 - 800);
    EXPECT_EQ(Stored().dmgStone, 0);
    EXPECT_EQ(ball.skillLevel->text, "36");
    EXPECT_EQ(ball.neededCoin->text, "1 200");
    GameObject* lit = ball.skillStarCtr->brightStar.get();
    EXPECT_TRUE(lit->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(lit->transform()->GetChild(2)->gameObject()->activeSelf());
    // Short of stones: no button, the bar and its button for more.
    EXPECT_FALSE(Pressable("UpgradeBtn_Ball"));
    EXPECT_TRUE(Shown(ball.progressGameObj));
    EXPECT_EQ(ball.currentProgress->text, "0/40");
    EXPECT_FLOAT_EQ(ball.fillAmount->fillAmount, 0.0f);
    EXPECT_TRUE(Pressable("MoreStones_Ball"));

    // Level 5: the maximum label, no price and nothing to buy.
    Profile().bulletLevel_aoshu = 5;
    Profile().dmgStone = 500;
    PlayerAttributeContentCtr::ReInitAll();
    EXPECT_TRUE(Shown(ball.MaxText));
    EXPECT_FALSE(Shown(ball.starsAndUpgradeCost.gameObject2));
    EXPECT_FALSE(Shown(ball.progressGameObj));
    EXPECT_FALSE(Pressable("UpgradeBtn_Ball"));
    EXPECT_EQ(ball.skillLevel->text, "54");
    Capture("hero_card_level5.png");
}

TEST_F(HeroPageTest, TheStoneWindowSellsTheShortfallOrSendsToTheStoreAndLeavesNoBackKey) {
    Profile().dmgStone = 3;
    Profile().diamond = 0;
    OpenHeroes();
    BuyStoneWindowCtr& window = *BuyStoneWindowCtr::Instance;
    const int keys = BackKeys();
    ASSERT_TRUE(Press("MoreStones_Ball"));
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.price->text, "7");
    EXPECT_EQ(BackKeys(), keys + 1);
    Capture("stone_window.png");
    // Too few diamonds: the diamond store, no stones, the window and its back key gone.
    ASSERT_TRUE(Press("BuyStonesBtn"));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(Shown(menu->store.storePanel));
    EXPECT_EQ(Profile().dmgStone, 3);
    EXPECT_EQ(BackKeys(), keys);

    Profile().diamond = 20;
    ASSERT_TRUE(Press("CharacterBtn"));
    ASSERT_TRUE(Press("MoreStones_Ball"));
    ASSERT_TRUE(Press("BuyStonesBtn"));
    EXPECT_EQ(Stored().diamond, 13);
    EXPECT_EQ(Stored().dmgStone, 10);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(BackKeys(), keys);
    // The stones are enough now: the card sells its step, and asks for no more stones.
    EXPECT_TRUE(Pressable("UpgradeBtn_Ball") || Profile().gold < 500);
    EXPECT_FALSE(Pressable("MoreStones_Ball"));
}

TEST_F(HeroPageTest, AStoneAdvertPaysOnceEvenAfterTheWindowClosed) {
    StoneAdverts ads;
    Profile().hpStone = 0;
    OpenHeroes();
    IAdMgr* before = Context().admgr;
    Context().admgr = &ads;
    BuyStoneWindowCtr& window = *BuyStoneWindowCtr::Instance;
    const int keys = BackKeys();

    ads.ready = false;
    ASSERT_TRUE(Press("MoreStones_HP"));
    ASSERT_TRUE(Press("WatchAdStonesBtn"));
    EXPECT_EQ(ads.played, 0);
    ads.ready = true;
    ASSERT_TRUE(Press("WatchAdStonesBtn"));
    EXPECT_EQ(ads.played, 1);
    ASSERT_TRUE(Press("BuyStoneCloseBtn"));
    Frames(30);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(BackKeys(), keys);
    // The reward arrives late: credited and saved all the same.
    ASSERT_TRUE(ads.paid);
    ads.paid(1, 5);
    EXPECT_EQ(Stored().hpStone, 5);

    // While open, a paid advert closes the window with its back key.
    ads.coolDown = TimeSpan::FromSeconds(42);
    ASSERT_TRUE(Press("MoreStones_HP"));
    Frames(2);
    EXPECT_TRUE(Shown(window.countTime));
    EXPECT_NE(window.time->text.find("00:42"), std::string::npos) << window.time->text;
    ASSERT_TRUE(Press("WatchAdStonesBtn"));
    ads.paid(1, 5);
    Frames(30);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(BackKeys(), keys);
    EXPECT_EQ(Stored().hpStone, 10);
    Context().admgr = before;
}

TEST_F(HeroPageTest, SkillButtonsOpenAtTheirLockLevelsAndShowTheirDotOnce) {
    struct Case {
        int curLevelIndex;
        bool superOpen, spellOpen;
    } cases[] = {{3, false, false}, {4, true, false}, {7, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curLevelIndex);
        PlayerPrefs::DeleteKey(PlayerPositiveSkillCtr::RED_POINT_OVERLOAD);
        PlayerPrefs::DeleteKey(PlayerPositiveSkillCtr::RED_POINT_SPELL);
        Profile().curLevelIndex = c.curLevelIndex;
        OpenHeroes();
        PlayerPositiveSkillCtr *super = nullptr, *spell = nullptr;
        for (PlayerPositiveSkillCtr* s : FindObjectsOfType<PlayerPositiveSkillCtr>(true))
            (s->m_SkillType == PlayerPositiveSkillCtr::SkillType::Overload ? super : spell) = s;
        ASSERT_TRUE(super && spell);
        EXPECT_EQ(super->IsLocked(), !c.superOpen);
        EXPECT_EQ(spell->IsLocked(), !c.spellOpen);
        // The dot follows the lock level: the spell's shows at 7, where it opens.
        EXPECT_EQ(Shown(super->redPoint), c.superOpen);
        EXPECT_EQ(Shown(spell->redPoint), c.spellOpen);
        EXPECT_EQ(Shown(Ref<GameObject>(spell->desc->gameObject())), !c.spellOpen);
        LeaveMenu();
        OpenHeroes();
        for (PlayerPositiveSkillCtr* s : FindObjectsOfType<PlayerPositiveSkillCtr>(true)) EXPECT_FALSE(Shown(s->redPoint));
        LeaveMenu();
    }
    // Open: the description window, closed by the back key or its button.
    OpenHeroes();
    const int keys = BackKeys();
    ASSERT_TRUE(Press("SkillBtn_Spell"));
    PlayerPositiveSkillCtr* spell = nullptr;
    for (PlayerPositiveSkillCtr* s : FindObjectsOfType<PlayerPositiveSkillCtr>(true))
        if (s->m_SkillType == PlayerPositiveSkillCtr::SkillType::Spell) spell = s;
    EXPECT_TRUE(Shown(spell->upGradeSkillWindow));
    Back();
    EXPECT_FALSE(Shown(spell->upGradeSkillWindow));
    ASSERT_TRUE(Press("SkillBtn_Spell"));
    ASSERT_TRUE(Press("CloseBtn"));
    Frames(30);
    EXPECT_FALSE(Shown(spell->upGradeSkillWindow));
    EXPECT_EQ(BackKeys(), keys);
}

TEST_F(HeroPageTest, TheHeroesTabDotCountsEveryHeroAndNeverShowsOnThePage) {
    // The ice hero, not on screen, can pay for a step.
    Profile().hanbingUnlock = 1;
    Profile().gold = 800;
    Profile().effectStone = 10;
    menu = &LoadMenu();
    EXPECT_TRUE(RedPointPoolManager::Instance()->Has(GameUIController::RED_POINT_CHARACTER));
    ASSERT_TRUE(Press("CharacterBtn"));
    EXPECT_FALSE(PlayerAttributeContentCtr::HasNewUpgradeItem());
    Capture("hero_page.png");
}

}  // namespace
