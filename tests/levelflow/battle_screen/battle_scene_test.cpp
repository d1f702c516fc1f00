// The battle screen on the real battle scene: the intro and the potion step before input,
// a drunk potion, the combo reward, the indicators, the end banner, and pictures of it.
#include <filesystem>

#include "battle/combos/combo_ctrl.h"
#include "tests/support/game_sandbox.h"
#include "battle/combos/combo_reward_ctrl.h"
#include "core/flow/game_state_viewer.h"
#include "battle/level_result.h"
#include "battle/potions/combat_item_manager.h"
#include "battle/potions/potion_effect_ctrl.h"
#include "battle/shots/bullet.h"
#include "battle/shots/bullets_manager.h"
#include "levelflow/battle_ui/before_fighting_ui.h"
#include "levelflow/battle_ui/leve_progress_ctrl.h"
#include "levelflow/battle_ui/star_progress.h"
#include "menu/widgets/game_ui_tool.h"
#include "menu/menu_neighbours.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "core/texts/language_id_record.h"
#include "core/texts/language_sheets.h"
#include "core/texts/static_text_language_selector.h"
#include "platform/ui/text.h"
#include "tests/battle/battle_fixture.h"

using namespace battletest;
using namespace qv;

namespace {

// Times are counted in frames at 60 a second: 3.5 * 60 = 210 here and 0.3 * 60 = 18 for the fade.
constexpr int kIntroFrames = 210;  // 3.5 s
constexpr int kFadeFrames = 18;    // the fade's 0.3 s

// Runs the real battle scene frame by frame and gives the cases helpers to wait for input, find
// objects by name and raise the combo. Banner and On can return null, so the cases assert on them
// before use.
struct BattleScreenTest : BattleTest {
    void SetUp() override {
        BattleTest::SetUp();
        // Past the first tutorial chapters: banners and the start sound play.
        PlayerPrefs::SetInt("Tutorial", 100);
    }
    bool Gaming() const { return GameStateViewer::Instance()->gameState == GameState::Gaming; }
    // Frames until input opens (at most limit), counted from the call.
    int FramesToInput(int limit = 1000) {
        int n = 0;
        // Input counts as open only when the flag is set and the game state is Gaming. Running
        // into the limit is no failure here; the limit is simply returned.
        while (!(Gm()->isInteractable && Gaming()) && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    GameObject* Named(const std::string& name) const { return GameObject::Find(name); }
    // Null means either that no such object was found or that it lacks the component.
    template <class T> T* On(const std::string& name) const {
        GameObject* g = Named(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    ComboRewardCtrl* Banner() const { return BattleUpgrade::Instance ? BattleUpgrade::Instance->comboRewardCtrl.get() : nullptr; }
    // Every hit of a volley raises the combo by one, as the monsters' damage does.
    void Hits(int n) {
        for (int i = 0; i < n; ++i) Gm()->CurrentCombo(Gm()->CurrentCombo() + 1);
    }
};

TEST_F(BattleScreenTest, InputOpensOnlyAfterTheIntroAndThePotionStep) {
    Level(5, Row("0,0,0,0,0,0;0,0,0,0,0,0"));
    StartBattle();  // two frames
    GameObject* blocker = Named("FullScreenBlockUI");
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->activeSelf());
    // With the two frames of StartBattle this is frame 2 + 210 + 18 - 4 = 226, just short of the
    // 228 that intro and fade take together.
    Frames(kIntroFrames + kFadeFrames - 4);
    EXPECT_FALSE(Gm()->isInteractable) << "input is shut through the intro and the fade";
    EXPECT_FALSE(Gaming());
    // Three empty potion steps of one frame each follow the fade.
    const int more = FramesToInput();
    // The total has to lie between 230 and 234, so after frame 226 input may take 4 to 8 more
    // frames to open. The small range leaves room for the potion steps and the hand-over between
    // them.
    const int total = 2 + kIntroFrames + kFadeFrames - 4 + more;
    EXPECT_GE(total, kIntroFrames + kFadeFrames + 2);
    EXPECT_LE(total, kIntroFrames + kFadeFrames + 6);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(BattleScreenTest, DrunkDamagePotionRaisesEveryShotAndTakesOneFromTheStore) {
    Level(5, Row("0,0,0,0,0,0;0,0,0,0,0,0"));
    CombatItemManager* items = CombatItemManager::Find();
    ASSERT_NE(items, nullptr);
    CombatItemManager::Amount(PotionTypes::Damage, 2);
    // Equipping only marks the potion. The store still holds 2 after StartBattle and drops to 1
    // when the potion is drunk, after the intro.
    items->EquipDamagePotion();
    StartBattle();
    BulletSkill* skill = BulletsManager::instance ? BulletsManager::instance->curSkill.get() : nullptr;
    // -1 stands for no shot to measure: no manager, no current skill, an empty pool or an empty
    // first entry.
    const int before = skill && !skill->normalBullets.empty() && skill->normalBullets.front()
                           ? skill->normalBullets.front()->damage
                           : -1;
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Damage), 2) << "not drunk before the intro ends";
    FramesToInput();
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Damage), 1);
    EXPECT_FALSE(items->isDamagePotionEquiped);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(Banner()->DmgTotal(), items->damagePotionSetting.effect);
    // Without a shot the damage cannot be compared, so the case ends after checking that the log
    // says so.
    if (before < 0) {
        EXPECT_TRUE(Log::Contains("no shot pool")) << "the damage could reach no shot";
        return;
    }
    // Normal shots gain the effect once and super shots carry twice the result: with a damage of
    // 10 and an effect of 5 that is 15 and 30.
    const int expect = before + items->damagePotionSetting.effect;
    for (auto& b : skill->normalBullets)
        if (b) {
            EXPECT_EQ(b->damage, expect);
        }
    for (auto& b : skill->superBullets)
        if (b) {
            EXPECT_EQ(b->damage, 2 * expect);
        }
}

TEST_F(BattleScreenTest, LongComboPaysItsUpgradeWhenTheBannerClosesShortComboNone) {
    Level(5, Row("0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0"));
    StartBattle();
    FramesToInput();
    ComboCtrl* combo = Gm()->comboCtrl.get();
    ASSERT_NE(combo, nullptr);
    ComboRewardCtrl* banner = Banner();
    ASSERT_NE(banner, nullptr);
    BattleUpgrade* up = BattleUpgrade::Instance.get();
    // The static_cast is unchecked and relies on the sandbox having installed the scripted
    // analytics.
    auto* analytics = static_cast<ScriptedGameAnalytics*>(&GameAnalytics::Get());

    // Short: 29 hits earn nothing, but count into the achievement record.
    Hits(3);
    EXPECT_FALSE(combo->hitsDisplayGameObject->activeSelf());
    // 3 + 26 = 29 hits, enough to show the counter but not to earn an upgrade.
    Hits(26);
    EXPECT_TRUE(combo->hitsDisplayGameObject->activeSelf());
    const int comboTimes = gc->achievementProfiles.comboTimes;
    const float crit = up->currentCrtRate;
    // The battle's first turn (before any shot) sent one already, with level 0.
    const int events = analytics->CountDesign(BattleUpgrade::kDesignEvent);
    RunTurn();
    EXPECT_EQ(gc->achievementProfiles.comboTimes, comboTimes + 29);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_EQ(up->currentCrtRate, crit);
    EXPECT_FALSE(combo->hitsDisplayGameObject->activeSelf()) << "hidden at the end of the turn";
    EXPECT_EQ(analytics->CountDesign(BattleUpgrade::kDesignEvent), events + 1) << "also for level 0";

    // Long: 50 hits are upgrade level 2, announced in step 1 and paid when the banner closes.
    Hero()->hp = Hero()->maxhp / 2;
    const int hp = Hero()->hp;
    Hits(50);
    // Only the volley is ended here, not a whole turn run, so the banner's steps can be followed
    // frame by frame.
    EndVolley();
    // 0.3 s is 18 frames, and one more lets the step take effect.
    Frames(19);  // step 1 at 0.3 s
    ASSERT_TRUE(banner->gameObject()->activeSelf()) << "the banner shows with step 1";
    // The kind of reward is drawn at random, so it is noted while the banner shows and decides
    // below which value must have grown.
    const int kind = banner->CurIconIndex();
    // Nothing is applied while it shows.
    EXPECT_EQ(up->currentCrtRate, crit);
    EXPECT_EQ(Hero()->hp, hp);
    // 19 + 60 = 79 frames are about 1.3 s, inside the banner's 1.9 s; the next 60 make 139 frames,
    // about 2.3 s, and it must be gone.
    Frames(60);  // 1 s
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    Frames(60);  // past 1.9 s
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    // The amounts are indexed from 0, so upgrade level 2 reads entry [1]. Each kind is checked
    // against the total it feeds.
    switch (kind) {
        case ComboRewardCtrl::kCrt: EXPECT_FLOAT_EQ(up->currentCrtRate, crit + up->crtDamageRate[1]); break;
        case ComboRewardCtrl::kHp:
            EXPECT_EQ(Hero()->hp, hp + up->hpIncr[1]);
            EXPECT_FALSE(up->isHealing);
            break;
        case ComboRewardCtrl::kBall:
            EXPECT_EQ(up->AccAmount(), up->bulletAmountIncr[1]);
            EXPECT_TRUE(bool(BulletsManager::instance->OnUpgradeBulletAmount)) << "grows after the next volley";
            break;
        case ComboRewardCtrl::kAtk: EXPECT_EQ(up->AccDmg(), up->bulletDamageIncr[1]); break;
        default: ADD_FAILURE() << "unknown reward " << kind;
    }
    EXPECT_EQ(analytics->CountDesign(BattleUpgrade::kDesignEvent), events + 2);
}

// A second upgrade within the first one's banner time cuts that banner short: the first
// upgrade lands then, so a heal never stays pending (which blocked every loss and win).
TEST_F(BattleScreenTest, AnUpgradeCutShortByTheNextOneStillLands) {
    Level(5, Row("0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0"));
    StartBattle();
    FramesToInput();
    BattleUpgrade* up = BattleUpgrade::Instance.get();
    ASSERT_NE(up, nullptr);
    ASSERT_NE(Banner(), nullptr);
    int heals = 0;
    // The reward is random, so twelve seeds are tried, and the count of heals proves that the heal
    // path was really taken.
    for (int seed = 1; seed <= 12; ++seed) {
        qv::Random::InitState(seed);
        // One hit point leaves the heal plenty of room below the maximum.
        Hero()->hp = 1;
        const int before = Hero()->hp;
        up->UpgradeInBattle(1);
        const bool firstHeals = up->isHealing;
        // 10 frames are about 0.17 s, well within the first banner's time.
        Frames(10);
        up->UpgradeInBattle(1);
        if (firstHeals) {
            ++heals;
            // No frame runs between the second call and this check, so the first heal must be
            // applied by that call itself. Level 1 reads entry [0].
            EXPECT_GE(Hero()->hp, before + up->hpIncr[0]) << "seed " << seed << ": the cut-short heal landed";
        }
        // 150 frames are 2.5 s, enough for the second banner to close before the next seed starts.
        Frames(150);
        EXPECT_FALSE(up->isHealing) << "seed " << seed;
        EXPECT_FALSE(Banner()->gameObject()->activeSelf());
    }
    EXPECT_GT(heals, 0) << "some seed must draw a heal first";
}

TEST_F(BattleScreenTest, StarBarAndRoundLabelFollowTheBattle) {
    // Replaces the chapter's requirement with a single 50, so the drop to 10 hit points further
    // down falls below it.
    gc->chapterHpRequirement = {50};
    Level(5, Row("0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0", "", 1, 0));
    StartBattle();
    auto* stars = On<StarProgress>("StarBar");
    auto* rounds = On<Text>("Rounds");
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(rounds, nullptr);
    // The bar has fixed stops: 0 for no star, 0.15 for one and 0.5 for two.
    EXPECT_FLOAT_EQ(stars->Progress->fillAmount, 0.15f);
    FramesToInput();
    EXPECT_EQ(rounds->text, "1/3") << "the first turn brought round 1 in";
    // Enough kills (none needed) and enough hit points: two stars.
    EXPECT_FLOAT_EQ(stars->Progress->fillAmount, 0.5f);
    EXPECT_TRUE(stars->Star[0]->activeSelf());
    EXPECT_TRUE(stars->Star[1]->activeSelf());
    EXPECT_FALSE(stars->Star[2]->activeSelf());
    // 10 is below the required 50, so the second star goes and the bar falls from 0.5 to 0.15.
    Hero()->hp = 10;
    Frames(1);
    EXPECT_FLOAT_EQ(stars->Progress->fillAmount, 0.15f);
    EXPECT_FALSE(stars->Star[1]->activeSelf());
    // A kill count not yet reached takes the first star as well.
    Gm()->currentLevelResult->needKill = 99;
    Frames(1);
    EXPECT_FLOAT_EQ(stars->Progress->fillAmount, 0.0f) << "no star, an empty bar";
    RunTurn();
    EXPECT_EQ(rounds->text, "2/3");
    // Two more turns from 2/3: the first reaches round 3 and the second would go past it, yet the
    // label stays at 3/3.
    RunTurn();
    RunTurn();
    EXPECT_EQ(rounds->text, "3/3") << "never past the total";
}

TEST_F(BattleScreenTest, EndBannerShowsThreeSecondsBeforeTheLosePanel) {
    Level(5, Row("0,0,0,0,0,0;0,0,0,0,0,0"));
    StartBattle();
    FramesToInput();
    auto* banners = FindObjectOfType<BeforeFightingUI>(true);
    ASSERT_NE(banners, nullptr);
    GameObject* end = banners->EndText.get();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->activeSelf());
    // The loss is opened directly, without bringing the hero down. The end banner comes up first
    // and the panel has to wait for it.
    GameUITool::OpenLose();
    Frames(1);
    EXPECT_TRUE(end->activeSelf());
    EXPECT_EQ(GameStateViewer::Instance()->gameState, GameState::Clearing);
    // 1 + 170 = 171 frames are 2.85 s, still under three seconds; 12 more make 183 frames, or 3.05
    // s, and the panel must be open.
    Frames(170);
    EXPECT_FALSE(Gm()->losePanel->activeSelf()) << "the banner still shows";
    Frames(12);
    EXPECT_FALSE(end->activeSelf());
    EXPECT_TRUE(Gm()->losePanel->activeSelf());
}

// Walks one battle through its looks and saves a picture at each stop. The frame counts between
// captures pick the moment shown, so a change in the screen's timing moves what the pictures
// contain.
TEST_F(BattleScreenTest, PicturesOfIntroPlayAndEndBanner) {
    qvtest::ShotDir shots("battle_screen_shots");
    const std::filesystem::path& out = shots.path;
    Level(8, Row("0,1,0,1,0,1;1,0,1,0,1,0;0,0,0,0,0,0", "2,-1,2,-1,2,-1"));
    CombatItemManager::Amount(PotionTypes::Lucky, 1);
    CombatItemManager::Find()->EquipLuckyPotion();
    StartBattle();
    Frames(70);  // 1.2 s: the title banner
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_intro.png").string()));
    Frames(150);  // the fade and the lucky potion's pop
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_potion.png").string()));
    // Waits for the condition and not a fixed count, as the time a potion takes differs from that
    // of an empty step.
    FramesToInput();
    Hits(36);
    Frames(6);
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_play.png").string()));
    EndVolley();
    Frames(40);
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_reward.png").string()));
    // 40 + 120 = 160 frames since the volley ended, about 2.7 s, so the reward banner has closed
    // before the end banner opens.
    Frames(120);
    GameUITool::OpenLose();
    Frames(40);
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_end_banner.png").string()));
    // Only a rough check that something was drawn and saved; the contents are not compared.
    for (const char* f : {"battle_intro.png", "battle_potion.png", "battle_play.png", "battle_reward.png", "battle_end_banner.png"})
        EXPECT_GT(std::filesystem::file_size(out / f), 1000u) << f;
}

// The start banners, the combo counter and its level speak the player's language, for the
// languages whose words differ from the English ones.
class BattleScreenLanguageTest : public BattleScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(BattleScreenLanguageTest, BannersAndTheComboLevelComeFromTheSheets) {
    const int lan = GetParam();
    // Set before the level is built, so the scene's texts find the language when they start.
    LanguageIDRecord::LanguageID = lan;
    // A missing row gives a marker with the key's name, while shown below gives one with the
    // object's name. The two differ, so a text missing on both sides cannot pass as equal.
    auto sheet = [lan](const std::string& item) {
        for (const auto& row : LanguageSheets::StaticText(lan)->dataArray)
            if (row.item == item) return row.content;
        return "(no " + item + ")";
    };
    // The banners are hidden once they have played.
    auto shown = [](const std::string& name) {
        // The search includes inactive objects and returns the text of the first one with that
        // name.
        for (Text* t : FindObjectsOfType<Text>(true))
            if (t->gameObject()->name == name) return t->text;
        return "(no " + name + ")";
    };
    Level(5, Row("0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0"));
    StartBattle();
    FramesToInput();
    // The level number is put into the sheet's own pattern, so its place in the phrase may differ
    // between languages.
    EXPECT_EQ(shown("Title"), StaticTextLanguageSelector::FormatComposite(sheet("key_levelNum"), "5"));
    EXPECT_EQ(shown("Start"), sheet("key_fightBanner"));
    ComboCtrl* combo = Gm()->comboCtrl.get();
    ASSERT_NE(combo, nullptr);
    Hits(50);
    Frames(1);
    EXPECT_EQ(shown("Hits"), sheet("key_hits"));
    // A combo level of 0 would leave no level text to compare, so the 50 hits must have reached at
    // least level 1.
    ASSERT_GT(combo->CurrentLevel(), 0);
    EXPECT_EQ(combo->comboLevelText->text,
              StaticTextLanguageSelector::FormatComposite(sheet("key_levelNum"), std::to_string(combo->CurrentLevel())));
}
INSTANTIATE_TEST_SUITE_P(Languages, BattleScreenLanguageTest, ::testing::Values(0, 1, 3, 8));

}  // namespace
