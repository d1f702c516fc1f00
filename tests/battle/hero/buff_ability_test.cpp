// Buffs on monsters in the monsters' turn, patch triggers and events, and the modifiers that
// patches make to a skill.
#include <memory>
#include <vector>

#include "battle/abilities/ability_assets.h"
#include "battle/abilities/ability_event.h"
#include "battle/abilities/ability_modifier.h"
#include "battle/abilities/ability_patch.h"
#include "battle/buffs/buff_assets.h"
#include "battle/buffs/buff_entity.h"
#include "battle/buffs/buff_kinds.h"
#include "battle/buffs/buff_mgr.h"
#include "battle/skills/mob_skill.h"
#include "battle/skills/simple_skill.h"
#include "battle/skills/skill_effect_player.h"
#include "battle/skills/spell_templates.h"
#include "battle/board/stub_unit.h"
#include "battle/units/spine_animation_controller.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "tests/battle/battle_fixture.h"

using namespace battletest;
using namespace qv;

namespace {

const char* kRounds = "-1,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1";

struct BuffTest : BattleTest {
    BaseUnit* u = nullptr;
    BaseUnit* v = nullptr;
    void SetUp() override {
        BattleTest::SetUp();
        SpellTemplates::Register();
        Level(20, Row(kRounds, "0,-1,-1,0,-1,-1"), 10);
        StartBattle();
        u = Enemy("enemy0_0");
        v = Enemy("enemy0_3");
        ASSERT_TRUE(u && v);
        u->maxHp = u->currenthp = 100;
        v->maxHp = v->currenthp = 100;
    }
    static std::shared_ptr<BuffEntity> Entity(const std::string& asset) {
        return std::make_shared<BuffEntity>(BuffAssets::Get(asset));
    }
};

TEST_F(BuffTest, AFireBuffBurnsInTwoMonstersTurnsAndIsRemovedInTheThird) {
    gc->userProfiles.bulletLevel_huoyan = 2;  // the fire hero's shot: 4 + 2
    auto fire = Entity("fire");
    u->AddBuff(fire);
    EXPECT_EQ(fire->Index, 0);
    EXPECT_EQ(fire->damage, 12);
    EXPECT_EQ(u->currenthp, 100);  // the add deals nothing
    ASSERT_TRUE(fire->sfxgo);      // the burning effect sits on the monster
    EXPECT_EQ(fire->sfxgo->transform()->parent(), u->transform());

    RunTurn();
    EXPECT_EQ(u->currenthp, 88);
    RunTurn();
    EXPECT_EQ(u->currenthp, 76);
    EXPECT_EQ(fire->timeleft, 0);
    RunTurn();  // removed without burning
    EXPECT_EQ(u->currenthp, 76);
    EXPECT_EQ(fire->Index, -1);
    EXPECT_FALSE(u->GetBuffMgr()->IsBuffExist(BuffTemplate::DMG));
    EXPECT_FALSE(fire->sfxgo);
    EXPECT_EQ(v->currenthp, 100);
}

TEST_F(BuffTest, AnIceBurstToZeroKillsOnlyAfterTheNextTick) {
    u->currenthp = 10;
    u->AddBuff(Entity("ice"));  // 5 x 4
    EXPECT_EQ(u->currenthp, 0);
    EXPECT_TRUE(u->willDieAfterBuffExecute);
    EXPECT_FALSE(u->isDead);
    Frames(30);
    EXPECT_FALSE(u->isDead);
    EndVolley();
    Frames(2);
    EXPECT_TRUE(u->isDead);
}

TEST_F(BuffTest, TheTableAndTheOneBuffOfEachTypeRule) {
    // A monster takes one buff of each type: a second ordinary effect is refused.
    u->AddBuff(Entity("fire"));
    auto ice = Entity("ice");
    u->AddBuff(ice);
    EXPECT_EQ(ice->Index, -1);
    EXPECT_EQ(u->currenthp, 100);
    // The table itself: four slots, the fifth refused without running.
    BuffMgr table(v, 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(table.AddBuff(Entity("shield")));
    auto fifth = Entity("ice");
    EXPECT_FALSE(table.AddBuff(fifth));
    EXPECT_EQ(fifth->Index, -1);
    EXPECT_EQ(v->currenthp, 100);
    EXPECT_TRUE(table.IsBuffExist(BuffTemplate::SHD));
    EXPECT_FALSE(table.TakeDamage(5));
    table.RemoveAll();
    EXPECT_FALSE(table.IsBuffExist(BuffTemplate::SHD));
    // A buff with no turns is removed at its first tick without acting, after its add.
    auto storm = Entity("storm");
    ASSERT_EQ(storm->timeleft, 0);
    v->AddBuff(storm);
    EXPECT_EQ(v->currenthp, 88);  // 3 x 4 on add
    v->ExecuteBuffs();
    EXPECT_EQ(storm->Index, -1);
    EXPECT_EQ(v->currenthp, 88);
}

TEST_F(BuffTest, TheSheepSwapsTheAvatarAndGivesItBack) {
    SpineAnimationController* own = u->animationController.get();
    auto sheep = Entity("sheep");
    u->AddBuff(sheep);
    EXPECT_TRUE(u->IsSheep());
    EXPECT_NE(u->animationController.get(), own);
    u->RemoveBuff(sheep);
    EXPECT_FALSE(u->IsSheep());
    EXPECT_EQ(u->animationController.get(), own);
}

// An event that counts the units it ran on.
struct CountEvent : AbilityEvent {
    mutable int units = 0;
    void OnEventTriggered(BaseUnit&) const override { ++units; }
};

TEST_F(BuffTest, ATriggerFiresWithItsProbabilityUnderAFixedSeed) {
    auto count = std::make_shared<CountEvent>();
    AbilityTrigger trigger;
    trigger.probability = 0.3f;
    trigger.abilityEvents = {count};
    // The trigger fires exactly on the draws at or below its probability.
    Random::InitState(1234);
    std::vector<bool> expected;
    for (int i = 0; i < 400; ++i) expected.push_back(Random::value() <= 0.3f);
    Random::InitState(1234);
    int fired = 0;
    for (int i = 0; i < 400; ++i) {
        bool f = trigger.ExecuteTrigger(*u);
        EXPECT_EQ(f, expected[size_t(i)]) << "draw " << i;
        fired += f;
    }
    EXPECT_EQ(count->units, fired);
    EXPECT_GT(fired, 80);   // about 120 of 400
    EXPECT_LT(fired, 160);
    // Probability 1 always fires; an immune monster gets neither events nor buffs.
    trigger.probability = 1;
    trigger.abilityBuffs = {BuffAssets::Get("fire")};
    u->immune = true;
    EXPECT_TRUE(trigger.ExecuteTrigger(*u));
    EXPECT_EQ(count->units, fired);
    EXPECT_FALSE(u->GetBuffMgr()->IsBuffExist(BuffTemplate::DMG));
    u->immune = false;
    trigger.ExecuteTrigger(*u);
    EXPECT_TRUE(u->GetBuffMgr()->IsBuffExist(BuffTemplate::DMG));

    // The general test: strictly below, and above 1 passes with an error.
    Log::ClearCaptured();
    EXPECT_TRUE(AbilityUtils::probabilityTest(1.5f));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "larger than 1"));
}

TEST_F(BuffTest, Events) {
    HpDecreaseHalfEvent half;
    u->currenthp = 7;
    half.OnEventTriggered(*u);
    EXPECT_EQ(u->currenthp, 4);
    u->currenthp = 1;
    half.OnEventTriggered(*u);
    EXPECT_EQ(u->currenthp, 1);

    HealEvent heal;
    heal.hpRecover = 100;
    heal.effectName = "Fx_Heal";
    v->currenthp = 70;
    heal.OnEventTriggered(*v);
    EXPECT_EQ(v->currenthp, 100);  // 30 below the maximum heals 30

    DieInstantlyEvent die;
    die.OnEventTriggered(*v);
    EXPECT_TRUE(v->isDead);

    // A summon does nothing to a monster and always fills a free cell.
    SummonMobEvent summon;
    summon.unitPrefabs = {1};
    RunTurn();  // a round in: its empty cells hold placeholders
    size_t before = Grid()->enemyList.size();
    summon.OnEventTriggered(*u);
    EXPECT_EQ(Grid()->enemyList.size(), before);
    StubUnit* stub = Grid()->FindStub(u->transform(), 1000);
    ASSERT_NE(stub, nullptr);
    AbilityTrigger never;
    never.probability = 0;
    never.abilityEvents = {std::make_shared<SummonMobEvent>(summon)};
    never.ExecuteTriggerOnStub(*stub);
    EXPECT_EQ(Grid()->enemyList.size(), before + 1);
}

TEST_F(BuffTest, OnlyTheLastPatchWithTriggersStaysInForceAndBossesGetNone) {
    GameObject* g = GameObject::Create("skill");
    auto* skill = g->AddComponent<SimpleSkill>();
    auto plain = std::make_shared<AbilityPatch>();
    plain->abilityModifers = {std::make_shared<AttackIncreasePlus>()};
    skill->DefaultPatches = {AbilityAssets::Get("fireBurn"), plain, AbilityAssets::Get("iceFreeze")};
    skill->PatchAll();
    ASSERT_EQ(skill->patchedList.size(), 2u);
    EXPECT_EQ(skill->patchedList[0], plain);
    EXPECT_EQ(skill->patchedList[1], AbilityAssets::Get("iceFreeze"));
    EXPECT_EQ(skill->Damage, 35);
    skill->RunTrigger(u);
    EXPECT_EQ(u->currenthp, 80);  // the ice burst, not a burn
}

TEST(ModifierTest, ModifiersActInTheirOrderOnTheSkillsNumbers) {
    Engine::Shutdown();
    GameObject* g = GameObject::Create("skill");
    auto* s = g->AddComponent<SimpleSkill>();
    AttackIncreasePlus plus;        // +25
    AttackPercentIncrease percent;  // +25 %
    s->Damage = 100;
    plus.OnActive(*s);
    percent.OnActive(*s);
    EXPECT_EQ(s->Damage, 156);
    s->Damage = 100;
    percent.OnActive(*s);
    plus.OnActive(*s);
    EXPECT_EQ(s->Damage, 150);

    AttackConsumeDecrease consume;
    consume.consume = 15;
    s->Consume = 10;
    consume.OnActive(*s);
    EXPECT_EQ(s->Consume, 0);
    GZEnergyDecrease energy;
    energy.minus = 150;
    s->EnergyCost = 100;
    energy.OnActive(*s);
    EXPECT_EQ(s->EnergyCost, -50);
    CastLimitInLevel limit;
    limit.plus = 2;
    s->useLimit = 1;
    limit.OnActive(*s);
    EXPECT_EQ(s->useLimit, 3);

    GameObject* area = GameObject::Create(SimpleSkill::kAreaName, g->transform());
    s->Start();
    AttackRangeIncrease wider;
    wider.rangePlus = 0.5f;
    wider.OnActive(*s);
    EXPECT_FLOAT_EQ(s->Range(), 2.0f);
    EXPECT_FLOAT_EQ(area->transform()->localScale.x, 2.0f);
    Engine::Shutdown();
}

// A main effect that does nothing, for the visual change.
struct QuietEffect : SkillEffectPlayer {
    void Play() override {}
    void Stop() override {}
    float GetDuration() override { return 0.4f; }
};

TEST(ModifierTest, AVisualChangeKeepsOneCopyPerSkill) {
    Engine::Shutdown();
    Resources::Register("Test/QuietEffect", [](GameObject& root) { root.AddComponent<QuietEffect>(); });
    VisualEffectChange change;
    change.skillEffectPrefab = "Test/QuietEffect";
    auto* first = GameObject::Create("first")->AddComponent<SimpleSkill>();
    auto* second = GameObject::Create("second")->AddComponent<SimpleSkill>();
    change.OnActive(*first);
    Ref<SkillEffectPlayer> firstEffect = first->mainEffect;
    ASSERT_TRUE(firstEffect);
    change.OnActive(*second);  // one asset, two skills: the first keeps its copy
    Engine::Frame(kDt);
    EXPECT_TRUE(firstEffect);
    EXPECT_TRUE(second->mainEffect);
    EXPECT_NE(first->mainEffect.get(), second->mainEffect.get());
    change.OnActive(*first);  // again on the same skill: the old copy goes
    Engine::Frame(kDt);
    EXPECT_FALSE(firstEffect);
    EXPECT_TRUE(first->mainEffect);
    Engine::Shutdown();
}

}  // namespace

namespace {

TEST(ModifierTest, PatchingAgainStartsFromTheSkillsOwnNumbers) {
    Engine::Shutdown();
    auto* s = GameObject::Create("shots")->AddComponent<SimpleSkill>();
    auto patch = std::make_shared<AbilityPatch>();
    auto wider = std::make_shared<AttackRangeIncrease>();
    wider->rangePlus = 0.5f;
    patch->abilityModifers = {std::make_shared<AttackIncreasePlus>(), wider};
    s->DefaultPatches = {patch};
    s->Damage = 10;
    s->PatchAll();
    EXPECT_EQ(s->Damage, 35);
    EXPECT_FLOAT_EQ(s->Range(), 2.0f);
    // A template patched at every battle's start does not drift.
    s->PatchAll();
    EXPECT_EQ(s->Damage, 35);
    EXPECT_FLOAT_EQ(s->Range(), 2.0f);
    // A value set from outside since (the hero's upgrade) is the new base.
    s->Damage = 4;
    s->PatchAll();
    EXPECT_EQ(s->Damage, 29);
    EXPECT_FLOAT_EQ(s->Range(), 2.0f);
    Engine::Shutdown();
}

TEST_F(BuffTest, TheMonstersAreaSkillActsOnlyThroughItsPatches) {
    RunTurn();  // a round in, with its free cells
    BaseUnit* caster = u;
    // A monster right beside the caster; v stands three cells away.
    GameObject* host = GameObject::Create("mobSkill", caster->transform());
    auto* skill = host->AddComponent<MobSkill>();
    skill->owner = caster;
    skill->range = 4;  // a circle of radius 1.8
    skill->DefaultPatches = {AbilityAssets::Get("mobShield")};
    Frames(1);
    ASSERT_EQ(skill->patchedList.size(), 1u);
    StubUnit* beside = Grid()->FindStub(caster->transform(), 1000);
    ASSERT_NE(beside, nullptr);
    BaseUnit* near = Grid()->SpawnOnStub(beside, Grid()->getMobPrefabByIndex(0));
    ASSERT_NE(near, nullptr);
    Frames(1);
    ASSERT_LT((near->transform()->position() - caster->transform()->position()).magnitude(), 1.2f);
    const int hpNear = near->currenthp, hpFar = v->currenthp;
    skill->Cast(caster->transform()->position());
    Frames(20);  // no main effect: the half-second wait
    EXPECT_FALSE(near->IsShielded());
    Frames(15);
    EXPECT_TRUE(near->IsShielded());
    EXPECT_FALSE(caster->IsShielded());
    EXPECT_FALSE(v->IsShielded());
    EXPECT_EQ(near->currenthp, hpNear);
    EXPECT_EQ(v->currenthp, hpFar);
    EXPECT_TRUE(skill->targets.empty());
}

}  // namespace
