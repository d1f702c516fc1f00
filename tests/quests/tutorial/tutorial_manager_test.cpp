// What the stored chapter answers to the gates of the other screens, for every kind of value a
// data folder can hold.
#include <gtest/gtest.h>

#include <optional>

#include "core/contracts/quest_services.h"
#include "platform/prefs/player_prefs.h"
#include "quests/tutorial/tutorial_manager.h"
#include "tests/support/game_sandbox.h"

namespace {
using namespace qv;

struct StoredCase {
    const char* name;
    std::optional<int> stored;  // none: a fresh folder
    int value;
    bool prime, ended;
};

struct StoredChapter : ::testing::TestWithParam<StoredCase> {
    qvtest::GameSandbox sandbox;
    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("tutorial"));
        InstallTutorialServices();
    }
};

TEST_P(StoredChapter, AnswersTheGates) {
    const StoredCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetInt(TutorialManager::kTutorialKey, *c.stored);
    QuestServices& q = QuestServices::Get();
    EXPECT_EQ(q.TutorialValue(), c.value);
    EXPECT_EQ(q.IsPrimeTutorial(), c.prime);
    EXPECT_EQ(q.TutorialEnd(), c.ended);
    EXPECT_FALSE(q.HasTutorialThisLevel()) << "no scene, no mask";
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredChapter,
    ::testing::Values(StoredCase{"Fresh", std::nullopt, 0, true, false}, StoredCase{"FirstBattleDone", 1, 1, true, false},
                      StoredCase{"Upgrade", 4, 4, true, false}, StoredCase{"IntoLevel2", 5, 5, false, false},
                      StoredCase{"Spell", 9, 9, false, false}, StoredCase{"Over", 100, 100, false, true},
                      // Values that name no chapter would hold adverts, the pause button and the
                      // sign-in back for good: they read as the finished tutorial.
                      StoredCase{"PassThrough", -5, 100, false, true}, StoredCase{"Negative", -1, 100, false, true},
                      StoredCase{"Between", 42, 100, false, true}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

}  // namespace
