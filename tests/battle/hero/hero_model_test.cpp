// The hero model: templates and their tables, snapshots at upgrade levels, selection and
// unlocking.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "hero_fixture.h"
#include "core/heroes/char_info_template.h"
#include "core/heroes/char_state.h"
#include "core/heroes/hero_events.h"
#include "core/heroes/hero_profile.h"
#include "core/heroes/unlock_char.h"
#include "core/heroes/hero_values.h"
#include "battle/shots/bullet_skill.h"
#include "platform/engine/game_object.h"
#include "platform/json/json.h"

using namespace qv;

namespace {

using HeroModelTest = herotest::ContextFixture;

// Hit points and damage are a base plus the table rows up to the level: the default rows take them
// from 10 to 15 and from 4 to 9 over five levels. The trigger rate is not a sum: the level's row
// holds the rate itself.
TEST(CharInfoTemplateTest, NewTemplateTablesAndLevelLookups) {
    CharInfoTemplate t;
    EXPECT_EQ(t.GetHP(0), 10);
    EXPECT_EQ(t.GetHP(5), 15);
    EXPECT_EQ(t.GetBulletDamage(0), 4);
    EXPECT_EQ(t.GetBulletDamage(5), 9);
    EXPECT_EQ(t.GetTriggerRateofLevel(0), 1);  // not 0
    EXPECT_EQ(t.GetTriggerRateofLevel(1), 5);
    EXPECT_EQ(t.GetTriggerRateofLevel(5), 15);
    EXPECT_EQ(t.GetBulletAmount(3), 6);
    EXPECT_EQ(t.GetUnlockStar(), 30);
    // Rows are whole steps, summed up to the level.
    t.hpUpgradeTable = {{3, 0, 0}, {5, 0, 0}, {7, 0, 0}, {11, 0, 0}, {13, 0, 0}};
    // Level 2 takes the first two rows: 10 + 3 + 5 = 18.
    EXPECT_EQ(t.GetHP(2), 18);
    // Out of the table's range the ends hold.
    EXPECT_EQ(t.GetHP(9), 49);
    // Level 9 took all five rows, 10 + 3 + 5 + 7 + 11 + 13 = 49; a negative level takes none and
    // leaves the base.
    EXPECT_EQ(t.GetHP(-2), 10);
    EXPECT_EQ(t.GetTriggerRateofLevel(8), 15);
}

TEST(CharInfoTemplateTest, ShippedTemplatesOnePerHero) {
    auto list = CharInfoTemplate::LoadShipped();
    ASSERT_EQ(list.size(), 5u);
    // The shipped list is ordered by hero id, so position and charID must agree. The size is
    // asserted first because the loop indexes without a check.
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        const CharInfoTemplate& t = *list[size_t(id)];
        EXPECT_EQ(int(t.charID), id);
        EXPECT_EQ(t.charName, HeroKey(id));
        EXPECT_EQ(t.ballAmount, 6);
        EXPECT_EQ(t.ballDamage, 4);
        EXPECT_EQ(t.hpUpgradeTable.size(), 5u);
        EXPECT_EQ(t.ballUpgradeTable.size(), 5u);
        EXPECT_EQ(t.effectUpgradeTable.size(), 5u);
        EXPECT_GT(t.GetHP(5), t.GetHP(0));
    }
}

TEST(CharInfoTemplateTest, MalformedFilesAreRefusedWithALogLine) {
    Log::SetStderrEnabled(false);
    // The process id keeps test runs at the same time from writing over each other's file.
    std::string path = std::filesystem::temp_directory_path() / ("qv_hero_" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    auto write = [&](const std::string& text) { std::ofstream(path) << text; };
    CharInfoTemplate good;
    good.charID = HAN_BING;

    // A good file loads first, which shows that the later refusals come from the content and not
    // from the path or the writer.
    write(json::ToJson(good));
    auto t = CharInfoTemplate::Load(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->charID, HAN_BING);

    struct Case { std::string text; const char* logged; };
    CharInfoTemplate fourRows = good;
    fourRows.ballUpgradeTable.pop_back();
    CharInfoTemplate notAHero = good;
    notAHero.charID = CharID(7);
    // Outside what any five-value enum could hold without a fixed type.
    CharInfoTemplate farOff = good, negative = good;
    farOff.charID = CharID(2147483647);
    negative.charID = CharID(-1);
    const Case cases[] = {
        {json::ToJson(farOff), "charID 2147483647"},
        {json::ToJson(negative), "charID -1"},
        {"{\"charID\": 1,", "not read"},
        {"{\"initMaxHP\": \"many\"}", "initMaxHP"},
        {json::ToJson(fourRows), "ballUpgradeTable has 4 rows"},
        {json::ToJson(notAHero), "charID 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a case could pass on an error line logged by an earlier one.
        Log::ClearCaptured();
        write(c.text);
        EXPECT_FALSE(CharInfoTemplate::Load(path));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.logged));
    }
    EXPECT_FALSE(CharInfoTemplate::Load(path + ".missing"));
    std::filesystem::remove(path);
}

TEST_F(HeroModelTest, CharStateFromTemplateAndProfileLevels) {
    auto t = std::make_shared<CharInfoTemplate>();
    t->charID = HAN_BING;
    t->initMaxHP = 100;
    t->hpUpgradeTable = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}};
    t->ballDamage = 4;
    t->ballAmount = 7;
    // Lookup goes by charID, not by position: hero 3 sits at index 1. A list that holds anything
    // is used as it is, so hero 2 stays without a template below; only an empty list is filled
    // from the shipped files.
    ctx->charInfoTemplateList = {std::make_shared<CharInfoTemplate>(), t};  // hero 0, then 3
    UserProfiles& p = ctx->userProfiles;
    p.HPLevel_hanbing = 2;
    p.bulletLevel_hanbing = 3;
    p.EffectLevel_hanbing = 4;
    p.HPLevel_aoshu = 5;  // another hero's levels do not leak in

    auto s = ctx->GetCharState(HAN_BING);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->type, HAN_BING);
    EXPECT_EQ(s->hpLevel, 2);
    EXPECT_EQ(s->dmgLevel, 3);
    EXPECT_EQ(s->effectLevel, 4);
    // 100 + 10 + 20 = 130 for level 2; the damage is 4 plus three default rows of 1, so 7.
    EXPECT_EQ(s->maxHp, 130);
    EXPECT_EQ(s->dmg, 7);
    EXPECT_EQ(s->bulletAmount, 7);
    EXPECT_EQ(s->effectRate, 12);
    EXPECT_EQ(s->gzEnergyCost, 0);
    EXPECT_EQ(s->curHP, 0);
    EXPECT_EQ(s->curSpEnergy, 0);

    auto arcane = ctx->GetCharState(AO_SHU);
    ASSERT_TRUE(arcane.has_value());
    // The first template has the default numbers, so hit point level 5 gives 10 + 5. Its effect
    // level is still 0, which gives the rate 1.
    EXPECT_EQ(arcane->maxHp, 15);
    EXPECT_EQ(arcane->effectRate, 1);

    EXPECT_FALSE(ctx->GetCharState(5).has_value());
    EXPECT_FALSE(ctx->GetCharState(-1).has_value());
    // A hero without a template: nothing, and the log says why.
    EXPECT_FALSE(ctx->GetCharState(LEI_DIAN).has_value());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no hero template for hero 2"));

    // Upgrade items are counted from 0, unlike levels: item 4 is the fifth row, with level 5's
    // rate of 15, while level 4 gave 12 above. Item 5 is past the end and gives null, as does a
    // hero without a template.
    ASSERT_NE(ctx->GetEffectUpgradeItem(HAN_BING, 4), nullptr);
    EXPECT_EQ(ctx->GetEffectUpgradeItem(HAN_BING, 4)->rate, 15);
    EXPECT_EQ(ctx->GetHPUpgradeItem(HAN_BING, 5), nullptr);
    EXPECT_EQ(ctx->GetBulletUpgradeItem(JU_FENG, 0), nullptr);
    EXPECT_EQ(ctx->GetCharInfo(std::string("char")), ctx->charInfoTemplateList[0].get());
}

TEST_F(HeroModelTest, AnEmptyTemplateListIsFilledFromTheShippedFiles) {
    ASSERT_TRUE(ctx->charInfoTemplateList.empty());
    CharInfoTemplate* storm = ctx->GetCharInfo(JU_FENG);
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->charName, "jufeng");
    EXPECT_EQ(ctx->charInfoTemplateList.size(), 5u);
    EXPECT_EQ(ctx->GetCurrentEnergyCost(3, 4), 180);
    EXPECT_EQ(ctx->GetCurrentMPCost(1, 0), 30);
}

TEST_F(HeroModelTest, SelectingAHeroSavesTheProfile) {
    EXPECT_EQ(ctx->GetHeroSpineName(), "Spine_hero_aoshu");
    ctx->SelectHanBing();
    EXPECT_EQ(ctx->curCharID, HAN_BING);
    EXPECT_EQ(ctx->userProfiles.curBullet, 3);
    EXPECT_EQ(ctx->GetHeroSpineName(), "Spine_hero_hanbing");
    // The default of -1 shows that the 3 was really written to the store and not just set in
    // memory.
    EXPECT_EQ(CryptoPrefs::GetInt("UserProfiles.curBullet", -1), 3);

    // The order is the hero ids' order: the loop takes the index as the expected id.
    const std::pair<void (GameContext::*)(), const char*> selects[] = {
        {&GameContext::SelectArcane, "aoshu"},     {&GameContext::SelectFire, "huoyan"},
        {&GameContext::SelectLightning, "leidian"}, {&GameContext::SelectHanBing, "hanbing"},
        {&GameContext::SelectJufeng, "jufeng"}};
    for (int id = 0; id < 5; ++id) {
        (ctx.get()->*selects[id].first)();
        EXPECT_EQ(int(ctx->curCharID), id);
        EXPECT_EQ(ctx->userProfiles.curBullet, id);
        EXPECT_EQ(ctx->heroName, selects[id].second);
    }
    ctx->SelectChar(CharID(9));  // not a hero: nothing changes
    EXPECT_EQ(ctx->curCharID, JU_FENG);
}

TEST_F(HeroModelTest, UnlockDescriptions) {
    UserProfiles& p = ctx->userProfiles;
    // The level compared with the requirements is one less than this index, so 26 counts as 25.
    // That just meets hero 2's 25 and falls short of the 30 of heroes 3 and 4.
    p.curLevelIndex = 26;
    p.isSubscribed = 1;

    auto arcane = ctx->SwitchUnlockChar(0);
    ASSERT_TRUE(arcane.has_value());
    EXPECT_TRUE(arcane->isUnlocked);
    // Hero 0 is open from the start, so its description carries no actions; both are empty and
    // must not be called.
    EXPECT_FALSE(arcane->Unlock);
    EXPECT_FALSE(arcane->Select);
    EXPECT_EQ(arcane->price, 0);

    // The subscription opens hero 1 alone; the rows below stay locked with it on.
    auto fire = ctx->SwitchUnlockChar(1);  // with the subscription, flag still 0
    ASSERT_TRUE(fire.has_value());
    EXPECT_TRUE(fire->isUnlocked);
    EXPECT_EQ(fire->priceType, 2);
    EXPECT_EQ(fire->price, 2000);

    struct Row { int type, level, price, priceType; bool levelCheck; };
    const Row rows[] = {{2, 25, 20000, 0, true}, {3, 30, 2000, 1, false}, {4, 30, 5000, 1, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        auto u = ctx->SwitchUnlockChar(r.type);
        ASSERT_TRUE(u.has_value());
        EXPECT_FALSE(u->isUnlocked);
        EXPECT_EQ(u->level, r.level);
        EXPECT_EQ(u->price, r.price);
        EXPECT_EQ(u->priceType, r.priceType);
        EXPECT_EQ(u->curLevel, 25);
        EXPECT_EQ(u->levelCheck, r.levelCheck);
        EXPECT_EQ(u->isEnabled, r.levelCheck);
        EXPECT_TRUE(u->starCheck);
    }
    EXPECT_FALSE(ctx->SwitchUnlockChar(5).has_value());

    // The actions unlock and select their own hero.
    auto ice = ctx->SwitchUnlockChar(3);
    // The action sets the flag although this hero's level check failed above, so it does not look
    // at isEnabled itself.
    ice->Unlock();
    EXPECT_EQ(p.hanbingUnlock, 1);
    // The description is asked for again because the flag is read when one is built.
    EXPECT_TRUE(ctx->SwitchUnlockChar(3)->isUnlocked);
    ice->Select();
    EXPECT_EQ(ctx->curCharID, HAN_BING);
}

TEST_F(HeroModelTest, UnlockingSavesAndTellsTheAchievementList) {
    int told = 0;
    // The callback is global and holds a reference to a local counter, so it has to be cleared
    // before the test returns; a later unlock would otherwise write to a dead variable.
    HeroEvents::charUnlocked = [&] { ++told; };
    ctx->UnlockChar(AO_SHU);  // no flag, still saved and told
    EXPECT_EQ(told, 1);
    // Another hero's key is there because the whole profile is saved, not one flag. The
    // achievement profile is saved along with it.
    EXPECT_TRUE(CryptoPrefs::HasKey("UserProfiles.huoyanUnlock"));
    EXPECT_TRUE(CryptoPrefs::HasKey("achievementProfiles.killMonsters"));
    ctx->UnlockChar(JU_FENG);
    EXPECT_EQ(ctx->userProfiles.jufengUnlock, 1);
    EXPECT_EQ(CryptoPrefs::GetInt("UserProfiles.jufengUnlock"), 1);
    EXPECT_EQ(told, 2);
    HeroEvents::charUnlocked = nullptr;
}

TEST_F(HeroModelTest, UpgradesAreWrittenIntoEveryHerosShotTemplate) {
    ctx->charInfoTemplateList = CharInfoTemplate::LoadShipped();
    // Pointers to the context's own references, in hero id order, so the loop below can fill each
    // one and skills[id] belongs to hero id.
    Ref<GameObject>* templates[] = {&ctx->arcaneBulletPrefab, &ctx->fireBulletPrefab, &ctx->lightningBulletPrefab,
                                    &ctx->hanbingBulletPrefab, &ctx->stormBulletPrefab};
    std::vector<BulletSkill*> skills;
    for (auto* t : templates) {
        GameObject* g = GameObject::Create("shots");
        g->SetActive(false);
        skills.push_back(g->AddComponent<BulletSkill>());
        *t = g;
    }
    UserProfiles& p = ctx->userProfiles;
    p.bulletLevel_leidian = 3;
    p.EffectLevel_leidian = 2;
    p.bulletLevel_jufeng = 5;
    // Levels reach the shot templates only through this call, so the profile has to be set before
    // it.
    ctx->ApplyAllSpecialUpgrade();
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(skills[size_t(id)]->Magazine(), 6);
    }
    EXPECT_EQ(skills[0]->Damage, 4);
    EXPECT_EQ(skills[0]->EffectRate(), 1);
    // Hero 2 has 4 + 3 = 7 damage from bullet level 3, and the rate 7 from effect level 2; the two
    // sevens are unrelated. Hero 4 has 4 + 5 = 9.
    EXPECT_EQ(skills[2]->Damage, 7);
    EXPECT_EQ(skills[2]->EffectRate(), 7);
    EXPECT_EQ(skills[4]->Damage, 9);
    // Selecting a hero hands the battle that hero's shot skill.
    ctx->SelectLightning();
    EXPECT_EQ(ctx->selectedBullet->GetComponent<BulletSkill>(), skills[2]);

    // The values the battle reads whichever hero plays: one shot, and the ball card's volley.
    EXPECT_EQ(HeroShotDamage(*ctx, LEI_DIAN), 7);
    // A volley is one shot's damage times the six balls: 7 x 6 = 42.
    EXPECT_EQ(HeroVolleyDamage(*ctx, LEI_DIAN), 42);
    p.bulletLevel_hanbing = 8;  // beyond the table: the card stops at level 5
    // Level 8 counts as 5, so (4 + 5) x 6 = 54. The level was raised after the templates were
    // written, so this value comes from the profile and not from the shot template.
    EXPECT_EQ(HeroVolleyDamage(*ctx, HAN_BING), 54);
}

// The condition means that the hero can be unlocked now, not that it is open: it turns true at
// index 11 and false again once the flag is set. Hero 2 does not meet it at the same index.
TEST_F(HeroModelTest, FireHeroUnlockCondition) {
    UserProfiles& p = ctx->userProfiles;
    p.curLevelIndex = 10;
    EXPECT_FALSE(ctx->CheckUnlockCondition(HUO_YAN));
    p.curLevelIndex = 11;
    EXPECT_TRUE(ctx->CheckUnlockCondition(HUO_YAN));
    EXPECT_FALSE(ctx->CheckUnlockCondition(LEI_DIAN));
    p.huoyanUnlock = 1;
    EXPECT_FALSE(ctx->CheckUnlockCondition(HUO_YAN));
}

}  // namespace
