// The heroes' spells in a battle: which monsters a cast hits, when, how hard, what its patch
// leaves on them, and the hand-back to the monsters' turn.
#include <cmath>
#include <map>
#include <vector>

#include "battle/buffs/buff_entity.h"
#include "battle/buffs/buff_mgr.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/skills/simple_skill.h"
#include "battle/skills/skill_effect_player.h"
#include "platform/anim/particle_system.h"
#include "battle/skills/skill_area_trigger.h"
#include "battle/skills/skill_mgr.h"
#include "battle/skills/spell_templates.h"
#include "core/heroes/hero_values.h"
#include "platform/engine/resources.h"
#include "tests/battle/battle_fixture.h"

using namespace battletest;
using namespace qv;

namespace {

// Two monsters side by side diagonally (A and C) and two far to the right (B and D).
const char* kBoard = "0,-1,-1,0,-1,-1;-1,0,-1,-1,-1,0";
const char* kRounds = "-1,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1";

struct SpellTest : BattleTest {
    SkillMgr* mgr = nullptr;
    BaseUnit *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;

    void StartWithSpells(int hero) {
        SpellTemplates::Register();
        gc->SelectChar(CharID(hero));
        Level(20, Row(kRounds, kBoard), 10);
        StartBattle();
        mgr = SkillMgr::instance.get();  // the battle scene's spell holder
        ASSERT_NE(mgr, nullptr);
        Frames(1);
        void (SkillMgr::*select[])() = {&SkillMgr::selectSkill1, &SkillMgr::selectSkill2, &SkillMgr::selectSkill3,
                                        &SkillMgr::selectSkill4, &SkillMgr::selectSkill5};
        (mgr->*select[hero])();
        Frames(1);
        a = Enemy("enemy0_0"), b = Enemy("enemy0_3"), c = Enemy("enemy1_1"), d = Enemy("enemy1_5");
        ASSERT_TRUE(a && b && c && d);
        for (BaseUnit* u : {a, b, c, d}) u->maxHp = u->currenthp = 1000;
    }
    SimpleSkill* Spell() const { return mgr->curSkillScript.get(); }
    Vector3 Between(BaseUnit* x, BaseUnit* y) const {
        return (x->transform()->position() + y->transform()->position()) * 0.5f;
    }
    // The spell mode's aim: the area follows the point and shows inside the cast zone.
    void Aim(Vector3 p) {
        Spell()->OnAimingAt(p);
        Spell()->skillArea->SetActive(true);
        Frames(3);
    }
    bool Targeted(BaseUnit* u) const {
        for (const auto& t : Spell()->targetArea->targets)
            if (t.get() == u) return true;
        return false;
    }
};

struct EachSpell : SpellTest, ::testing::WithParamInterface<int> {};

TEST_P(EachSpell, HitsExactlyTheMonstersUnderItsAreaAtItsTimesThenHandsTheTurnBack) {
    const int hero = GetParam();
    StartWithSpells(hero);
    SimpleSkill* spell = Spell();
    ASSERT_NE(spell, nullptr);
    const SpellDesign& design = SpellTemplates::Spells()[size_t(hero)];
    EXPECT_EQ(spell->skillName, design.skillName);
    EXPECT_FLOAT_EQ(spell->Range(), design.range);
    EXPECT_FLOAT_EQ(spell->skillArea->transform()->localScale.x, design.range);
    spell->patchedList.clear();  // the hits alone here; the patches have their own test

    Aim(Between(a, c));
    EXPECT_TRUE(Targeted(a));
    EXPECT_TRUE(Targeted(c));
    EXPECT_FALSE(Targeted(b));
    EXPECT_FALSE(Targeted(d));

    const int combo = Gm()->CurrentCombo();
    Gm()->IsUserInteractFinished = true;  // the spell mode closes input when it casts
    spell->Cast(Between(a, c));
    EXPECT_EQ(Gm()->CurrentCombo(), combo + 1);
    const int damage = 2 * HeroVolleyDamage(*gc, hero);
    EXPECT_EQ(spell->Damage, damage);
    const int perHit = damage / int(design.hitTimestamps.size());

    // The hits land 0.3 s after the release plus each time stamp.
    std::vector<int> expectHits;
    for (float t : design.hitTimestamps) expectHits.push_back(18 + int(std::lround(t * 60)));
    const int clearFrame = 18 + int(std::lround((design.hitTimestamps.back() + 1) * 60));
    std::vector<int> hitsA, hitsC;
    int lastA = a->currenthp, lastC = c->currenthp, turnFrame = -1;
    for (int f = 1; f <= clearFrame + 2; ++f) {
        Frames(1);
        if (a->currenthp != lastA) {
            EXPECT_EQ(lastA - a->currenthp, perHit) << "frame " << f;
            hitsA.push_back(f);
            lastA = a->currenthp;
        }
        if (c->currenthp != lastC) {
            hitsC.push_back(f);
            lastC = c->currenthp;
        }
        if (turnFrame < 0 && Gm()->IsEnemyTurnRunning()) turnFrame = f;
    }
    EXPECT_EQ(hitsA, expectHits);
    EXPECT_EQ(hitsC, expectHits);
    EXPECT_EQ(b->currenthp, 1000);
    EXPECT_EQ(d->currenthp, 1000);
    EXPECT_EQ(turnFrame, clearFrame);
    EXPECT_EQ(spell->skillState, SimpleSkill::SkillState::isUseable);
    EXPECT_FALSE(spell->skillArea->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Heroes, EachSpell, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(SpellTest, AnEmptyCastStillCountsAndEndsTheTurn) {
    StartWithSpells(0);
    Aim({0, 4.8f, 0});  // above the board: nobody under the area
    EXPECT_TRUE(Spell()->targetArea->targets.empty());
    Gm()->IsUserInteractFinished = true;
    const int fire = gc->achievementProfiles.useArcaneSpellTimes;
    Spell()->Cast({0, 4.8f, 0});
    EXPECT_EQ(gc->achievementProfiles.useArcaneSpellTimes, fire + 1);
    Frames(18 + 48 + 60);
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());
}

TEST_F(SpellTest, TheFirePatchSetsSurvivorsOnFire) {
    StartWithSpells(1);
    ASSERT_EQ(Spell()->patchedList.size(), 1u);
    Aim(Between(a, c));
    Gm()->IsUserInteractFinished = true;
    Spell()->Cast(Between(a, c));
    Frames(18 + 42 + 1);
    for (BaseUnit* u : {a, c}) EXPECT_TRUE(u->GetBuffMgr()->IsBuffExist(BuffTemplate::DMG));
    EXPECT_FALSE(b->GetBuffMgr()->IsBuffExist(BuffTemplate::DMG));
    EXPECT_EQ(gc->achievementProfiles.useFireSpellTimes, 1);
}

TEST_F(SpellTest, ABattleNeverChangesTheSpellTemplates) {
    StartWithSpells(0);
    SimpleSkill* spell = Spell();
    spell->Range(3.5f);
    spell->Damage = 999;
    spell->hitTimestamps.push_back(2);
    // A fresh copy of the template, as the next battle makes it, has the designer values.
    GameObject* copy = Instantiate(Resources::Load("Skills/ArcaneSpell"));
    SimpleSkill* fresh = copy->GetComponent<SimpleSkill>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->Range(), 1.9f);
    EXPECT_EQ(fresh->Damage, 10);
    EXPECT_EQ(fresh->hitTimestamps.size(), 3u);
    // The five copies of this battle are its own.
    EXPECT_NE(mgr->skill1.get(), fresh);
}

}  // namespace

namespace {

TEST_F(SpellTest, TheHolderShowsOnlyTheSelectedSpell) {
    StartWithSpells(2);
    EXPECT_EQ(mgr->curSkillScript.get(), mgr->skill3.get());
    for (SimpleSkill* s : {mgr->skill1.get(), mgr->skill2.get(), mgr->skill4.get(), mgr->skill5.get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->gameObject()->activeSelf());
    }
    EXPECT_TRUE(mgr->skill3->gameObject()->activeSelf());
    // The spell's start shows the charges left.
    EXPECT_EQ(mgr->skill3->useLeft, gc->userProfiles.skillAmount);
}

TEST_F(SpellTest, AMonsterInGrassIsCollectedOnlyOnceItLeavesIt) {
    StartWithSpells(0);
    a->EnterGrass();
    Aim(Between(a, c));
    EXPECT_FALSE(Targeted(a));
    EXPECT_TRUE(Targeted(c));
    a->LeaveGrass();
    Frames(3);
    EXPECT_TRUE(Targeted(a));
    // Leaving the area lets it go.
    Spell()->OnAimingAt({0, 4.8f, 0});
    Frames(3);
    EXPECT_FALSE(Targeted(a));
    EXPECT_FALSE(Targeted(c));
}

TEST(SkillEffectTest, AParticleEffectsLengthIsItsDelayAboveATenth) {
    Engine::Shutdown();
    GameObject* g = GameObject::Create("effect");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.8f;
    g->AddComponent<ParticleEffectPlayer>();
    auto* fx = g->AddComponent<SkillEffectPlayerParticle>();
    Engine::Frame(kDt);
    fx->delay = 0.1f;
    EXPECT_FLOAT_EQ(fx->GetDuration(), 0.8f);
    fx->delay = 0.2f;
    EXPECT_FLOAT_EQ(fx->GetDuration(), 0.2f);
    // Without a particle player: an error, then nothing.
    Log::ClearCaptured();
    auto* bare = GameObject::Create("bare")->AddComponent<SkillEffectPlayerParticle>();
    Engine::Frame(kDt);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not ParticleEffectPlayer attached"));
    bare->Play();
    EXPECT_FLOAT_EQ(bare->GetDuration(), 0);
    Engine::Shutdown();
}

}  // namespace
