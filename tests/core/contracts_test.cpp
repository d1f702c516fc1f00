// The contracts of the upper subsystems: with none registered they answer as a game with
// nothing running and say so in the log once; a registration replaces the stand-in and
// hands back the one before.
#include <gtest/gtest.h>

#include "core/contracts/menu_services.h"
#include "core/contracts/quest_services.h"
#include "core/contracts/store_services.h"
#include "platform/engine/log.h"

using namespace qv;

TEST(ContractsTest, UnregisteredServicesAnswerNothingAndLogOnce) {
    Log::SetStderrEnabled(false);
    Log::ClearCaptured();
    MenuServices* menuBefore = MenuServices::Register(nullptr);
    QuestServices* questsBefore = QuestServices::Register(nullptr);
    StoreServices* storeBefore = StoreServices::Register(nullptr);

    QuestServices::Get().addDayTask(3, 1);
    EXPECT_EQ(QuestServices::Get().DailyActivityPoints(), 0);
    EXPECT_FALSE(QuestServices::Get().HasTutorialThisLevel());
    EXPECT_FALSE(QuestServices::Get().isShowComic(1, QuestServices::ComicType::end));
    EXPECT_EQ(StoreServices::Get().AddAdvertManager(nullptr), nullptr);
    EXPECT_EQ(MenuServices::Get().remainentInfiniteStaminaTime().ticks, 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3) << "one line for each side, however often it is asked";
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no quest services registered"));

    struct Points : QuestServices {
        int DailyActivityPoints() override { return 25; }
    } points;
    EXPECT_EQ(QuestServices::Register(&points), nullptr);
    EXPECT_TRUE(QuestServices::Registered());
    EXPECT_EQ(QuestServices::Get().DailyActivityPoints(), 25);
    EXPECT_EQ(QuestServices::Register(questsBefore), &points);

    MenuServices::Register(menuBefore);
    StoreServices::Register(storeBefore);
}
