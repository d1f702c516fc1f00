// The road of one level through the real scenes, driven by touches on their widgets: start-up,
// the menu, the chapter map, the before-fight panel, the battle played by aimed touches, the
// win panel and back to the map; then a new process on the same data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <string>

#include "battle/board/grid_manager.h"
#include "core/flow/game_state_viewer.h"
#include "battle/hero/hero_controller.h"
#include "battle/potions/combat_item_manager.h"
#include "levelflow/skill_buttons/buy_charge_tips.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/context/game_context.h"
#include "core/texts/language_id_record.h"
#include "core/flow/loading_controller.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/level_btn_ctr.h"
#include "levelflow/star_level_ctr.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "core/contracts/back2_shop.h"
#include "core/contracts/game_info.h"
#include "menu/game_ui_controller.h"
#include "menu/menu_neighbours.h"
#include "menu/widgets/player_get_asset_display.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/player_purchase.h"
#include "store/purchase_ledger.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host_names.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quests/day_task_manager.h"
#include "scenes/scenes.h"
#include "tests/road/touch_player.h"
#include "tests/support/game_sandbox.h"
#include "tests/road/road_support.h"
#include "tests/support/game_statics.h"

namespace {
using namespace qv;
using qvtest::Frames;
using qvtest::Press;

using qvroad::RoadTest;

// The clips of the road that have a file, each once.
std::set<std::string> HeardWithFiles() {
    std::set<std::string> out;
    for (const PlayRecord& r : NullAudio::Played())
        if (r.hasFile) out.insert(r.clip);
    return out;
}

TEST_F(RoadTest, Level1FromStartUpToTheSavedReward) {
    ReturningPlayer();
    SceneRenderer::ClearPlaceholders();
    NullAudio::Clear();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    Capture("road_menu.png");
    const int staminaBefore = Profile().stamina;
    const int goldBefore = Profile().gold;
    ASSERT_EQ(Profile().encodedLevelResult[1], '0');

    CloseTheStartUpWindow();
    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    Capture("road_map.png");
    ASSERT_TRUE(Press("LevelBtn1"));
    Step(30);
    Capture("road_before_fight.png");
    const int cost = GameContext::Instance()->GetSelectedLevelData()->stamina;
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv4_EnterGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    EXPECT_EQ(Profile().stamina, staminaBefore - cost);
    EXPECT_EQ(Profile().curGameLevelIndex, 1);

    // The intro opens the input by itself; the battle is played by touches alone.
    ASSERT_TRUE(PlayUntilWon()) << "after " << volleys << " volleys";
    EXPECT_GE(volleys, 1);
    // Stored at the win: the stars of level 1 and level 2 opened.
    const char stars = Profile().encodedLevelResult[1];
    EXPECT_NE(stars, '0');
    EXPECT_NE(stars, '9');
    EXPECT_EQ(Profile().encodedLevelResult[2], '0');
    EXPECT_EQ(Profile().curLevelIndex, 2);

    WinLosePaneCallBack* win = nullptr;
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == WinLosePaneCallBack::kWinPanel) win = p;
    ASSERT_TRUE(win);
    for (int i = 0; i < 900 && !Shown(win->gameObject()); ++i) Step();
    ASSERT_TRUE(Shown(win->gameObject()));
    Step(7 * 60);  // the stars, the reward roll-up and the buttons
    Capture("road_win_panel.png");
    const int goldWon = Profile().gold - goldBefore;
    EXPECT_GT(goldWon, 0);

    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(60);
    Capture("road_map_after.png");
    GameUIController& menu = *GameUIController::Instance;
    EXPECT_TRUE(Shown(menu.chapter.ChooseLevelMap.get()));
    ASSERT_TRUE(Button(1) && Button(2));
    StarLevelCtr* starsShown = Button(1)->GetComponentInChildren<StarLevelCtr>(true);
    ASSERT_TRUE(starsShown);
    EXPECT_EQ(starsShown->LeftImage->sprite.name, "map_star");
    EXPECT_TRUE(Shown(Button(2)->PlayingNormal.get()));
    // Every picture of the road had its art, and the menu music, the battle's hits and
    // deaths and the win were heard from their files.
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());
    const std::set<std::string> heard = HeardWithFiles();
    for (const char* clip : {"Music/menu", "Music/bgm_battle_1", "Sound/click", "Sound/fight", "Battle/fleshHit",
                             "Battle/mob_die", "Battle/win", "Sound/battle_start"})
        EXPECT_TRUE(heard.count(clip)) << clip;
    for (const PlayRecord& r : NullAudio::Played()) EXPECT_TRUE(r.hasFile) << r.clip << " has no file";
    const int staminaAfter = Profile().stamina;
    const int goldAfter = Profile().gold;

    // A new process on the same folder reads the same stars, gold and stamina.
    Restart();
    EXPECT_EQ(Profile().encodedLevelResult[1], stars);
    EXPECT_EQ(Profile().encodedLevelResult[2], '0');
    EXPECT_EQ(Profile().curLevelIndex, 2);
    EXPECT_EQ(Profile().gold, goldAfter);
    EXPECT_EQ(Profile().gold, goldBefore + goldWon);
    EXPECT_EQ(Profile().stamina, staminaAfter);
    EXPECT_EQ(Profile().stamina, staminaBefore - cost);
}


// A player four levels in, with diamonds and no super shot left, replays level 1: the potions
// come due on the before-fight panel, two are chosen and drunk at the start, a pack of super
// shots is bought in the battle and one is fired, the battle is won; a new process reads the
// potions and diamonds the road left.
TEST_F(RoadTest, PotionsAndABoughtSuperShotOnTheWayToAWin) {
    UserProfiles& p = GameContext::Instance()->userProfiles;
    p.curLevelIndex = 4;
    for (int l = 0; l < 4; ++l) p.encodedLevelResult[size_t(l)] = '7';
    p.encodedLevelResult[4] = '0';
    p.diamond = 100;
    p.guoZaiAmount = 0;
    GameContext::Instance()->SaveAll();
    Restart();
    PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
    PlayerPrefs::SetInt(GameContext::kTutorial1Key, 1);
    PlayerPrefs::SetInt("Tutorial", 100);
    GameContext::SetMobTipsShowed(0);  // four levels in, the slime has been met

    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    CloseTheStartUpWindow();
    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    ASSERT_TRUE(Press("LevelBtn1"));
    Step(10);
    Capture("road_potions_unlocking.png");
    Step(180);  // the three chains break; the description window opens
    Capture("road_potion_description.png");
    ASSERT_TRUE(Press("PotionDescOK"));
    Step(30);
    for (PotionTypes t : {PotionTypes::Lucky, PotionTypes::Damage, PotionTypes::Magic})
        EXPECT_EQ(CombatItemManager::Amount(t), 3) << "the first pack of each";
    ASSERT_TRUE(Press("PotionLucky"));
    ASSERT_TRUE(Press("PotionDamage"));
    Step(30);
    Capture("road_potions_chosen.png");
    CombatItemManager* items = CombatItemManager::Find();
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->isLuckyPotionEquiped);
    EXPECT_TRUE(items->isDamagePotionEquiped);
    EXPECT_FALSE(items->isMagicPotionEquiped);

    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    TestGameManager* gm = TestGameManager::instance.get();
    ASSERT_TRUE(gm);
    for (int i = 0; i < 900 && !gm->isInteractable; ++i) Step();
    ASSERT_TRUE(gm->isInteractable);
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Lucky), 2);
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Damage), 2);
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Magic), 3);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u) << "the drunk potions are stored";

    Step(5);
    ASSERT_TRUE(Press("AddGZBtn"));
    Capture("road_buy_super_shots.png");
    EXPECT_EQ(Time::timeScale, 0.f);
    ASSERT_TRUE(Press("buyBtn"));
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(Profile().diamond, 70);
    EXPECT_EQ(Profile().guoZaiAmount, 3);
    ASSERT_TRUE(Press("GZButton"));
    EXPECT_EQ(gm->CurMode(), gm->superMode.get());

    // The first volley is the super volley: it spends one of the charges bought.
    for (int i = 0; i < 600 && !roadtest::CanAim(gm); ++i) Step();
    ASSERT_TRUE(roadtest::CanAim(gm));
    const Vector2 at = roadtest::Target(true);
    Input::FeedDown(0, at);
    Step();
    Input::FeedUp(0, at);
    Step(2);
    EXPECT_EQ(Profile().guoZaiAmount, 2);
    Capture("road_super_volley.png");

    ASSERT_TRUE(PlayUntilWon()) << "after " << volleys << " volleys; lost "
                                << (TestGameManager::instance && TestGameManager::instance->isLose) << " interactable "
                                << (TestGameManager::instance && TestGameManager::instance->isInteractable) << " finished "
                                << (TestGameManager::instance && TestGameManager::instance->IsUserInteractFinished)
                                << " turn " << (TestGameManager::instance && TestGameManager::instance->IsEnemyTurnRunning())
                                << " timeScale " << Time::timeScale;
    const int diamondsLeft = Profile().diamond;
    const int chargesLeft = Profile().guoZaiAmount;
    EXPECT_GE(diamondsLeft, 70);
    Step(60);

    Restart();
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Lucky), 2);
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Damage), 2);
    EXPECT_EQ(CombatItemManager::Amount(PotionTypes::Magic), 3);
    EXPECT_EQ(Profile().diamond, diamondsLeft);
    EXPECT_EQ(Profile().guoZaiAmount, chargesLeft);
}

// The menu's notices through the real scene, for a player who has won the stones and gold
// of a first upgrade (chapter 2's levels pay stones): the heroes tab's red dot, a locked
// skill's toast, and the social login's gold in the reward pop-up, paid and saved once
// whatever the player then taps.
TEST_F(RoadTest, MenuNoticesAndTheRewardPopUp) {
    ReturningPlayer();
    Profile().dmgStone = 10;
    Profile().gold = 600;
    GameContext::Instance()->SaveAll();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);

    // The dot sits on the heroes tab while an upgrade is affordable.
    RedPointPoolManager* dots = RedPointPoolManager::Instance();
    ASSERT_TRUE(dots->Has(GameUIController::RED_POINT_CHARACTER));
    GameObject* dot = dots->RedPointPool().at(GameUIController::RED_POINT_CHARACTER)->gameObject();
    GameUIController& menu = *GameUIController::Instance;
    EXPECT_TRUE(dot->transform()->IsChildOf(menu.bottomPanel.character.button->transform()));
    EXPECT_TRUE(Shown(dot));
    Capture("road_red_dot.png");

    // The heroes tab takes it off; the super shot is still locked at level 1: its toast.
    ASSERT_TRUE(Press("CharacterBtn"));
    EXPECT_FALSE(dots->Has(GameUIController::RED_POINT_CHARACTER));
    ASSERT_TRUE(Press("SkillBtn_Overload"));
    Step(20);
    GameObject* location = GameObject::Find(GamePopOutTips::kLocationName);
    ASSERT_TRUE(location);
    ASSERT_EQ(location->transform()->childCount(), 1);
    Text* toastText = location->transform()->GetChild(0)->gameObject()->GetComponentInChildren<Text>();
    ASSERT_TRUE(toastText);
    EXPECT_EQ(toastText->text, GamePopOutTips::Instance()->GetTips(3));
    Capture("road_toast.png");
    Step(120);  // slid, stayed, faded and gone
    EXPECT_EQ(location->transform()->childCount(), 0);

    // The social login from the settings window; the host answers with the login message.
    ASSERT_TRUE(Press("BattleBtn"));
    ASSERT_TRUE(Press("Setting"));
    Step(30);
    ASSERT_TRUE(Press("FacebookLoginBtn"));
    const int goldBefore = Profile().gold;
    HostSendMessage(host::kContextObject, host::kOnFacebookLoggedIn, "player");
    Step(30);
    PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find();
    ASSERT_TRUE(popUp);
    EXPECT_TRUE(popUp->IsShown());
    EXPECT_EQ(Profile().gold, goldBefore + 500);
    EXPECT_EQ(Profile().facebookLoginRewarded, 1);
    ASSERT_EQ(popUp->content->childCount(), 1);  // the gold tile
    Capture("road_reward_popup.png");

    // A tap closes it; icons fly, a second tap and the back key change nothing.
    ASSERT_TRUE(Press("ScreenBtn"));
    EXPECT_FALSE(popUp->IsShown());
    EXPECT_FALSE(Press("ScreenBtn"));
    Step(60);
    Input::FeedBack();
    Step(10);
    EXPECT_EQ(Profile().gold, goldBefore + 500);
    const int shownGold = std::stoi(menu.topPanel.coin.CoinNum->text);
    Step(120);
    EXPECT_GE(std::stoi(menu.topPanel.coin.CoinNum->text), shownGold);

    // A second login, asked for again, pays nothing; a new process reads the gold paid once.
    if (!Shown(GameUIController::Instance->popOutPanel.settingPanel.SetPanel.get())) {
        ASSERT_TRUE(Press("Setting"));
        Step(30);
    }
    ASSERT_TRUE(Press("FacebookLoginBtn"));
    HostSendMessage(host::kContextObject, host::kOnFacebookLoggedIn, "player");
    Step(5);
    EXPECT_FALSE(popUp->IsShown());
    Restart();
    EXPECT_EQ(Profile().gold, goldBefore + 500);
    EXPECT_EQ(Profile().facebookLoginRewarded, 2);
}

// The store from the menu's tab, bought in the sandbox store as the desktop game does it:
// the diamonds and their first-purchase bonus credited once and kept after a restart; the
// same result delivered again pays nothing; a cancelled purchase takes and gives nothing;
// one completed while the game was away is granted at the next start.
TEST_F(RoadTest, ADiamondPackBoughtInTheStorePaysOnceAndIsKept) {
    using Outcome = DesktopHostOptions::Purchase;
    auto sandboxStore = [](Outcome o) {
        DesktopHostOptions opt;
        opt.purchase = o;
        Host::Set(std::make_unique<DesktopHost>(opt));
    };
    ReturningPlayer();
    sandboxStore(Outcome::Buy);
    SceneRenderer::ClearPlaceholders();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    const int diamonds = Profile().diamond;

    ASSERT_TRUE(Press("StoreBtn"));
    Step(40);
    Capture("road_store_gold.png");
    ASSERT_TRUE(Press("StoreTabPacks"));
    Step(40);
    Capture("road_store_packs.png");
    ASSERT_TRUE(Press("StoreTabDiamond"));
    Step(40);
    Capture("road_store_diamonds.png");
    ASSERT_TRUE(Press("BuyDiamond1"));
    Step(10);
    Capture("road_store_bought.png");
    const int paid = 100 + 15;  // the first pack's diamonds and its first-purchase bonus
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    ASSERT_TRUE(Press("PurchaseSuccessClose"));
    Step(30);
    GameUIController& menu = *GameUIController::Instance;
    EXPECT_EQ(menu.topPanel.diamond.DiamondNum->text, std::to_string(diamonds + paid));

    // The same result again: nothing more.
    StoreProfile& store = GameContext::Instance()->storeProfiles;
    ASSERT_EQ(PurchaseLedger::GrantedCount(store), 1);
    const std::string order = store.grantedOrders;
    HostSendMessage(host::kContextObject, host::kOnBuyComplete,
                    R"({"productId":"quorvel.1.99.diamond1","receipt":"","signature":"","orderId":")" + order + "\"}");
    Step(5);
    EXPECT_EQ(Profile().diamond, diamonds + paid);

    // Cancelled in the store: nothing taken, nothing given, the screen free again.
    sandboxStore(Outcome::Cancel);
    ASSERT_TRUE(Press("BuyDiamond2"));
    Step(10);
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    EXPECT_TRUE(Press("BuyDiamond2", 10));  // pressable: no mask left over it
    EXPECT_EQ(Profile().diamond, diamonds + paid);

    // Completed while the game was away.
    sandboxStore(Outcome::Pending);
    ASSERT_TRUE(Press("BuyDiamond2"));
    Step(10);
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());

    Restart();
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    EXPECT_EQ(GameContext::Instance()->storeProfiles.isDiamond1Sold, 1);
    sandboxStore(Outcome::Buy);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(30);
    EXPECT_EQ(Profile().diamond, diamonds + paid + 280 + 40);
    EXPECT_EQ(PurchaseLedger::GrantedCount(GameContext::Instance()->storeProfiles), 2);
}

}  // namespace

