// The potion stock on the context object and the daily-task reports.
#include "battle/combos/battle_upgrade.h"
#include "battle/potions/combat_item_manager.h"
#include "platform/host/host_names.h"
#include "platform/json/json.h"
#include "tests/levelflow/battle_screen/battle_screen_support.h"

using namespace screentest;
using namespace qv;

namespace {

// Checks the numbers kept in the player's store: how many potions are held, which introductions
// have been seen and how far the daily tasks have come. The potion tests bring up the context, run
// a frame and then work on the manager attached to it, reading results from the store, the
// upgrades object and the recorded host calls. The daily-task test writes a record into the store
// first, sends reports through static functions and reads the record back. Because the store is
// shared, a value set directly in it must be seen by the code at once.
struct StockTest : BattleUiTest {
    CombatItemManager& Items() {
        CombatItemManager* m = CombatItemManager::Find();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // The "item_cost" events sent so far, as "item:level".
    std::vector<std::string> ItemCosts() const {
        std::vector<std::string> out;
        // The class, method and argument count are tested before the arguments are read, so calls
        // of another shape are passed over. The arguments are the event, the level, the item and
        // the amount, and the result puts the item in front of the level.
        for (const HostCall& c : host->Calls())
            if (c.className == host::kAnalyticsClass && c.method == "LogItemEvent" && c.args.size() == 4 &&
                std::get<std::string>(c.args[0]) == "item_cost" && std::get<int>(c.args[3]) == 1)
                out.push_back(std::get<std::string>(c.args[2]) + ":" + std::get<std::string>(c.args[1]));
        return out;
    }
};

TEST_F(StockTest, FreshStoreReadsZeroAndTheContextCarriesTheStock) {
    Context();
    Frames(1);
    CombatItemManager& items = Items();
    // The manager has to sit on the same object as the context, and therefore lives as long as it
    // does.
    EXPECT_EQ(items.gameObject(), GameContext::instance->gameObject());
    for (PotionTypes t : {PotionTypes::Lucky, PotionTypes::Damage, PotionTypes::Magic}) {
        EXPECT_EQ(CombatItemManager::Amount(t), 0);
        EXPECT_FALSE(items.IsEquiped(t));
    }
    EXPECT_EQ(CombatItemManager::IsLuckyPotionUnlocked(), 0);
    EXPECT_EQ(CombatItemManager::IsDamagePotionUnlocked(), 0);
    EXPECT_EQ(CombatItemManager::IsMagicPotionUnlocked(), 0);
    EXPECT_EQ(items.luckyPotionSetting.effect, 20);
    EXPECT_EQ(items.damagePotionSetting.effect, 2);
    EXPECT_EQ(items.magicPotionSetting.effect, 6);

    // The plain keys are the ones the cloud save and the before-fight panel use.
    PlayerPrefs::SetInt("DamagePotionAmount", 4);
    // The amount is read from the store at each call; a copy kept in memory would still say 0
    // here.
    EXPECT_EQ(CombatItemManager::DamagePotionAmount(), 4);
}

TEST_F(StockTest, IntroductionShowsFromTheUnlockLevelOnce) {
    Context();
    Frames(1);
    CombatItemManager& items = Items();
    // Level index 1 is the last one without an introduction and 2 the first with it. Nothing else
    // changes between the two checks, so the answer is worked out anew from the profile each time.
    Profile().curLevelIndex = 1;
    EXPECT_FALSE(items.NeedDisplayLuckyPotionUnlock());
    Profile().curLevelIndex = 2;
    EXPECT_TRUE(items.NeedDisplayLuckyPotionUnlock());
    EXPECT_TRUE(items.NeedDisplayMagicPotionUnlock());
    items.OnDisplayLuckyPotionUnlock();
    EXPECT_FALSE(items.NeedDisplayLuckyPotionUnlock());
    EXPECT_EQ(PlayerPrefs::GetInt("IsLuckyPotionUnlocked"), 1);
    // Each kind has its own mark, so showing the lucky potion's introduction leaves the magic
    // potion's still to come.
    EXPECT_TRUE(items.NeedDisplayMagicPotionUnlock());
}

TEST_F(StockTest, PaidDrinkTakesOneAndSavesAtOnceGiftTakesNone) {
    Context();
    Frames(1);
    GameObject* g = GameObject::Create("upgrades");
    // The potion's effect goes to this object, so it has to exist before the first drink.
    auto* up = g->AddComponent<BattleUpgrade>();
    up->currentCrtRate = 5;
    CombatItemManager& items = Items();
    Profile().curGameLevelIndex = 17;
    CombatItemManager::LuckyPotionAmount(3);
    // Writes the setup through first, so a change still pending after the drink could only come
    // from the drink.
    PlayerPrefs::Save();

    // The argument tells whether the potion is a gift. A paid one lowers the stock from 3 to 2,
    // and either sort adds the lucky effect of 20: 5 becomes 25, then 45.
    items.UseLuckyPotion(false);
    EXPECT_FLOAT_EQ(up->currentCrtRate, 25);
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), 2);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u) << "the new count is written through at once";

    items.UseLuckyPotion(true);
    EXPECT_FLOAT_EQ(up->currentCrtRate, 45);
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), 2);

    // A gift at 0 stays 0; the equip flag is the drinker's business.
    items.EquipMagicPotion();
    items.UseMagicPotion(true);
    EXPECT_EQ(CombatItemManager::MagicPotionAmount(), 0);
    EXPECT_TRUE(items.isMagicPotionEquiped);

    // Gifts are reported too: one paid and one free lucky potion give two equal entries. The level
    // in them comes from curGameLevelIndex, which is 17 here.
    EXPECT_EQ(ItemCosts(), (std::vector<std::string>{"luckyPotion:level_17", "luckyPotion:level_17",
                                                     "magicPotion:level_17"}));
}

struct DayTaskTest : BattleUiTest {};

TEST_F(DayTaskTest, ReportsKeepTheStoredRecordAndCountOnlyGoingTasks) {
    // Earlier today: three battles started, the advert task claimed.
    DayTaskBean stored;
    stored.initBeanList();
    // The first number is the progress and the second the state: 0 is still going, 1 is reached
    // and 2 is claimed.
    stored.taskBeanList[3] = TaskBean(3, 0);
    stored.taskBeanList[1] = TaskBean(3, 2);
    PlayerPrefs::SetString("DayTaskBean", json::ToJson(stored));
    PlayerPrefs::SetString("dayTask", std::to_string(Clock::Now().ticks));  // today's reset done

    // The flag is static and may be left over from earlier code, so it is cleared to show that the
    // report below raises it.
    DayTaskManager::isShowPoint = false;
    DayTaskManager::setDayTask(5, 1);
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[5].getTaskState, 1);
    EXPECT_TRUE(DayTaskManager::isShowPoint);
    // The report on task 5 has to load the stored record before changing it; starting from a fresh
    // list would have lost the 3 counted earlier.
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[3].progress, 3);

    // Task 3 goes from 3 to 4 and is still going; the next report brings it to 5, which reaches
    // its goal and changes the state to 1.
    DayTaskManager::addDayTask(3, 1);
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[3].progress, 4);
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[3].getTaskState, 0);
    DayTaskManager::addDayTask(3, 1);
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[3].getTaskState, 1);
    DayTaskManager::addDayTask(1, 5);  // claimed: no more counting
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[1].progress, 3);
    EXPECT_EQ(DayTaskManager::dayTaskBean.getTaskProgress(), 5);

    DayTaskBean reread;
    // Read back from the store and not from the manager's memory, to show that the reports were
    // saved as well as counted.
    ASSERT_TRUE(json::FromJson(PlayerPrefs::GetString("DayTaskBean"), reread));
    EXPECT_EQ(reread.taskBeanList[5].getTaskState, 1);
    EXPECT_EQ(reread.taskBeanList[3].progress, 5);

    // A number with no task behind it ends in a log message and does not stop the program.
    DayTaskManager::addDayTask(9, 1);
    EXPECT_TRUE(Log::Contains("no daily task 9"));
}

}  // namespace
