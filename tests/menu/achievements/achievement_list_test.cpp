// The achievement list's rows as the Quests tab draws them: the value never shown past the
// demand, a reward line only for what the tier pays, the state that sorts the row, the tab's
// red dot following what can be claimed, and a claim refused on a tier not reached.
#include <gtest/gtest.h>

#include "menu/achievements/achievement_list.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quests/achievements/achievement_mgr.h"
#include "tests/menu/menu_support.h"

using namespace qv;
using menutest::MenuTest;

namespace {

struct AchievementListTest : MenuTest {
    AchievementsSort* list = nullptr;
    void Open() {
        LoadMenu();
        Frames(1);
        ASSERT_TRUE(Press("AchievementBtn"));
        ASSERT_TRUE(Press("QuestsAchievementsBtn"));
        GameObject* g = GameObject::Find("Achievements");
        ASSERT_TRUE(g);
        list = g->GetComponent<AchievementsSort>();
        ASSERT_TRUE(list);
    }
    AchieveItem* Row(AchievementEnum kind) {
        for (const Ref<AchieveItem>& r : list->itemsLists)
            if (r && r->m_type == kind) return r.get();
        return nullptr;
    }
    static bool LineShown(const Ref<Text>& t) { return t->transform()->parent()->gameObject()->activeSelf(); }
};

TEST_F(AchievementListTest, ARowShowsItsTierClampedAndOnlyTheGoodsItPays) {
    Open();
    AchievementMgr* mgr = AchievementMgr::Live();
    ASSERT_TRUE(mgr);
    AchievementLadders l = mgr->ladders;
    AchievementTier t;
    t.demand = 30;
    t.reward.diamondReward = 7;  // no gold, no stones
    l.killMob = {t};
    mgr->ladders = l;
    struct Case {
        int kills;
        const char* scale;
        float fill;
        AchieveState state;
    };
    const Case cases[] = {
        {0, "0/30", 0, AchieveState::NotStart},
        {12, "12/30", 0.4f, AchieveState::OnGoing},
        {30, "30/30", 1, AchieveState::CanGet},
        {95, "30/30", 1, AchieveState::CanGet},
    };
    AchieveItem* row = Row(AchievementEnum::killEnemy);
    ASSERT_TRUE(row);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        Context().achievementProfiles.killMonsters = c.kills;
        row->RefreshInfo();
        EXPECT_EQ(row->Scale->text, c.scale);
        EXPECT_FLOAT_EQ(row->imaScaleFill->fillAmount, c.fill);
        EXPECT_EQ(row->m_State, c.state);
        EXPECT_EQ(Shown(row->btGet), c.state == AchieveState::CanGet);
        EXPECT_EQ(Shown(row->btNotGet), c.state != AchieveState::CanGet);
        EXPECT_FALSE(LineShown(row->texCoin)) << "a tier without gold shows no gold";
        EXPECT_TRUE(LineShown(row->texDiamond));
        EXPECT_EQ(row->texDiamond->text, "7");
        EXPECT_FALSE(LineShown(row->texOther));
    }
}

TEST_F(AchievementListTest, TheTabsDotFollowsWhatCanBeClaimedAndAnUnreachedClaimPaysNothing) {
    Open();
    RedPointPoolManager* dots = RedPointPoolManager::Instance();
    const std::string& dot = RedPointPoolManager::RED_POINT_ACHIEVEMENT;
    AchieveItem* levels = Row(AchievementEnum::FinishLevel);
    ASSERT_TRUE(levels);
    const int gold = Profile().gold;
    // The refusing button: the refusal sound and tip, nothing paid.
    ASSERT_TRUE(Press("AchieveNotGetBtn" + std::to_string(int(AchievementEnum::FinishLevel))));
    levels->OnClaim();  // a claim however it comes: refused while the tier is not reached
    EXPECT_EQ(Profile().gold, gold);
    EXPECT_EQ(Context().achievementProfiles.CompletedLevel, -1);

    // Two short ladders that pay diamonds only, so no claim raises another series.
    AchievementMgr* mgr = AchievementMgr::Live();
    AchievementLadders l = mgr->ladders;
    AchievementTier t;
    t.demand = 2;
    t.reward.diamondReward = 5;
    l.completeLevel = {t, t};
    l.killMob = {t};
    mgr->ladders = l;
    Context().achievementProfiles.completeLevel = 2;
    Context().achievementProfiles.killMonsters = 2;
    AchieveItem::RefreshAchievementRedPoint();
    EXPECT_TRUE(dots->Has(dot));
    list->RefreshAll();
    list->Sort();
    EXPECT_LE(int(Row(AchievementEnum::FinishLevel)->m_State), int(AchieveState::CanGet));
    // Claimed until only the kills are left: the dot stays; then none: it goes.
    while (mgr->Claim(AchievementEnum::FinishLevel)) {
    }
    AchieveItem::RefreshAchievementRedPoint();
    EXPECT_TRUE(dots->Has(dot));
    while (mgr->Claim(AchievementEnum::killEnemy)) {
    }
    AchieveItem::RefreshAchievementRedPoint();
    EXPECT_FALSE(dots->Has(dot));
    list->RefreshAll();
    list->Sort();
    EXPECT_EQ(Row(AchievementEnum::FinishLevel)->m_State, AchieveState::Finish);
    // Finished rows go last.
    const Transform* parent = levels->transform()->parent();
    int lastOpen = -1, firstFinished = 1 << 30;
    for (const Ref<AchieveItem>& r : list->itemsLists) {
        const int at = r->transform()->GetSiblingIndex();
        if (r->m_State == AchieveState::Finish) firstFinished = std::min(firstFinished, at);
        else lastOpen = std::max(lastOpen, at);
    }
    EXPECT_LT(lastOpen, firstFinished);
    EXPECT_EQ(parent->childCount(), int(list->itemsLists.size()));
}

}  // namespace

namespace {
TEST_F(AchievementListTest, AHeroBoughtOnTheMenuLightsTheTabsDotForTheHeroesTier) {
    LoadMenu();
    Frames(1);
    RedPointPoolManager* dots = RedPointPoolManager::Instance();
    ASSERT_FALSE(dots->Has(RedPointPoolManager::RED_POINT_ACHIEVEMENT));
    Context().UnlockChar(HUO_YAN);  // a second hero: the first heroes tier
    EXPECT_TRUE(dots->Has(RedPointPoolManager::RED_POINT_ACHIEVEMENT));
}
}  // namespace
