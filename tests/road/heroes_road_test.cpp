// The heroes' road through the real scenes, by touches: the Heroes tab with its five heroes,
// the lightning hero bought for gold, its ball-damage card raised twice and the hero chosen;
// then a new process on the same folder keeps all of it, and level 1's battle fires the
// chosen hero's shots with the upgraded damage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullet.h"
#include "battle/shots/bullet_skill.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "core/flow/loading_controller.h"
#include "core/heroes/char_info_template.h"
#include "menu/game_ui_controller.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/upgrade_cards.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"
#include "platform/ui/camera.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace {
using namespace qv;
using qvtest::Press;

constexpr int kStartGold = 25000;
constexpr int kStartStones = 30;

struct HeroesRoadTest : ::testing::Test {
    qvtest::GameSandbox sandbox;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("heroes_road"));
        AudioClip::SetAssetRoot(QV_SOURCE_DIR "/assets");
        scenes::RegisterAll();
        qvtest::ResetProcessStatics();
    }
    void TearDown() override {
        Time::timeScale = 1;
        sandbox.Leave();
        qvtest::ResetProcessStatics();
    }
    void Restart() {
        Engine::Shutdown();
        HostMessages::Clear();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
        qvtest::ResetProcessStatics();
    }
    // A player some levels in: the story seen, the tutorial done, level 1 open, and the gold
    // and damage stones that the levels and chests of the first chapters pay.
    void SeasonedPlayer() {
        UserProfiles& p = GameContext::Instance()->userProfiles;
        p.curLevelIndex = 1;
        p.encodedLevelResult[0] = '7';
        p.encodedLevelResult[1] = '0';
        p.gold = kStartGold;
        p.dmgStone = kStartStones;
        GameContext::Instance()->SaveAll();
        Restart();
        PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
        PlayerPrefs::SetInt(GameContext::kTutorial1Key, 1);
        PlayerPrefs::SetInt("Tutorial", 100);
    }
    static bool RunUntilScene(const std::string& name, double limit = 20) {
        for (int i = 0; i < int(limit / qvtest::kDt); ++i) {
            Scene* s = SceneManager::GetActiveScene();
            if (s && s->name == name) return true;
            Step();
        }
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name == name;
    }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Clock::Advance(qvtest::kDt);
            Engine::Frame(qvtest::kDt);
        }
    }
    void Capture(const std::string& file) {
        EXPECT_TRUE(SceneRenderer::CapturePng(qvtest::ShotPath(sandbox.dir, file))) << file;
    }
    static UserProfiles& Profile() { return GameContext::Instance()->userProfiles; }
    void StartMenu() {
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
    }

    // The first volley of the battle, aimed by touch at the lowest monster; the shots in flight.
    std::vector<Bullet*> FirstVolley() {
        for (int f = 0; f < 60 * 60; ++f) {
            TestGameManager* gm = TestGameManager::instance.get();
            BulletsManager* shots = BulletsManager::instance.get();
            if (gm && gm->isInteractable && !gm->IsUserInteractFinished && !gm->IsEnemyTurnRunning() &&
                !(shots && shots->isShooting))
                break;
            Step();
        }
        Vector3 aim(0, 3, 0);
        if (GridManager* grid = GridManager::instance.get())
            for (const auto& u : grid->enemyList)
                if (u && !u->isDead) aim = u->transform()->position();
        Vector3 s = Camera::main()->WorldToScreenPoint(aim);
        Input::FeedDown(0, {s.x, s.y});
        Step();
        Input::FeedUp(0, {s.x, s.y});
        std::vector<Bullet*> flying;
        for (int f = 0; f < 120 && flying.size() < 3; ++f) {
            Step();
            flying.clear();
            for (Bullet* b : FindObjectsOfType<Bullet>()) flying.push_back(b);
        }
        return flying;
    }
};

TEST_F(HeroesRoadTest, ALightningHeroBoughtUpgradedAndChosenFightsTheNextBattleWithItsDamage) {
    SeasonedPlayer();
    SceneRenderer::ClearPlaceholders();
    StartMenu();

    // The Heroes tab: the five heroes, the arcane one chosen.
    ASSERT_TRUE(Press("CharacterBtn"));
    Step(30);
    Capture("road_heroes.png");
    RolesManager& roster = *RolesManager::Instance;
    int heroes = 0;
    for (int id = 0; id < roster.getRoleLength(); ++id) heroes += roster.Role(id)->IsFireOrLigting || id == 0;
    EXPECT_EQ(heroes, 5);

    // The lightning hero for 20 000 gold: paid and unlocked at the tap.
    ASSERT_TRUE(Press("RoleRight"));
    ASSERT_TRUE(Press("RoleRight"));
    ASSERT_EQ(RolesManager::CurrentRoleID(), LEI_DIAN);
    ASSERT_TRUE(Press("RoleBuyBtn"));
    EXPECT_EQ(Profile().leidianUnlock, 1);
    EXPECT_EQ(Profile().gold, kStartGold - 20000);
    Step(30);
    Capture("road_new_hero.png");
    ASSERT_TRUE(Press("GetNewRoleCloseBtn"));

    // Its ball-damage card twice: 500 and 800 gold, 10 and 20 stones.
    ASSERT_TRUE(Press("UpgradeBtn_Ball"));
    ASSERT_TRUE(Press("UpgradeBtn_Ball"));
    EXPECT_EQ(Profile().bulletLevel_leidian, 2);
    EXPECT_EQ(Profile().gold, kStartGold - 20000 - 1300);
    EXPECT_EQ(Profile().dmgStone, kStartStones - 30);
    ASSERT_TRUE(Press("RoleSelectBtn"));
    Step(30);
    Capture("road_heroes_upgraded.png");
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());
    const int gold = Profile().gold;

    // A new process: the hero, its level, its choice and the balances are kept.
    Restart();
    EXPECT_EQ(Profile().leidianUnlock, 1);
    EXPECT_EQ(Profile().bulletLevel_leidian, 2);
    EXPECT_EQ(Profile().gold, gold);
    EXPECT_EQ(Profile().dmgStone, kStartStones - 30);
    EXPECT_EQ(PlayerPrefs::GetInt(RolesManager::LAST_SELECT_ROLE_ID), LEI_DIAN);
    StartMenu();
    ASSERT_TRUE(Press("CharacterBtn"));
    EXPECT_EQ(RolesManager::CurrentRoleID(), LEI_DIAN);
    EXPECT_EQ(RolesManager::Instance->Role(LEI_DIAN)->buttonState, RoleCtr::ButtonState::selected);

    // The next battle fires the lightning hero's shots with the damage of ball level 2.
    ASSERT_TRUE(Press("BattleBtn"));
    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    ASSERT_TRUE(Press("LevelBtn1"));
    Step(30);
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    const int damage = GameContext::Instance()->GetCharInfo(LEI_DIAN)->GetBulletDamage(2);
    EXPECT_EQ(damage, 6);
    EXPECT_EQ(GameContext::Instance()->curCharID, LEI_DIAN);
    BulletsManager* shots = BulletsManager::instance.get();
    ASSERT_TRUE(shots && shots->curSkill);
    EXPECT_EQ(shots->curSkill->Damage, damage);
    std::vector<Bullet*> volley = FirstVolley();
    ASSERT_FALSE(volley.empty());
    for (Bullet* b : volley) EXPECT_EQ(b->damage, damage);
    Capture("road_heroes_battle.png");
}

}  // namespace
