/*
 * Hits, buffs and effects are applied to monsters of a started battle, and hit points, combo, kill
 * count and visuals are compared before and after a counted number of frames. UnitTest starts a
 * battle for each case and keeps its first enemy in mob, which most cases then strike directly
 * without launching a shot. Contacts, fades and removal after death advance only while frames run,
 * so the frame counts are part of what is tested. Combo, critical rate and number pool are reached
 * through shared managers, so values left by one step carry into the next unless they are reset.
 */
#include <cmath>

#include "battle/buffs/buff_entity.h"
#include "battle/buffs/buff_kinds.h"
#include "battle/buffs/buff_mgr.h"
#include "battle/effects/camera_shake_effect.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/level_result.h"
#include "battle/units/hp_bar.h"
#include "battle/units/obstacle_unit.h"
#include "battle/units/spine_animation_controller.h"
#include "battle/units/sprite_slider.h"
#include "battle_fixture.h"
#include "platform/anim/particle_system.h"
#include "platform/engine/pool.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"

using namespace battletest;
using namespace qv;

namespace {

// Counts the "OnMobBeatToDie" messages a monster sends to its own components.
class DeathProbe : public Component {
public:
    int beaten = 0;
    void OnMobBeatToDie() { ++beaten; }
    // The handler is registered under its name as a string, which has to match the message a dying
    // monster sends or beaten stays 0.
    template <class M> static void Methods(M& m) { m.add("OnMobBeatToDie", &DeathProbe::OnMobBeatToDie); }
    QV_METHODS(DeathProbe)
};

// A buff of that type that does nothing else.
std::shared_ptr<BuffEntity> Buff(BuffTemplate::BuffType type) {
    // The template is a BuffShield whatever type is asked for. The sheep case below still takes
    // double damage, so the damage rule goes by the type field and not by the template's class.
    auto t = std::make_shared<BuffShield>();
    t->type = type;
    t->name = "test buff";
    return std::make_shared<BuffEntity>(t);
}

struct UnitTest : BattleTest {
    BaseUnit* mob = nullptr;
    void SetUp() override {
        BattleTest::SetUp();
        // The second row is the one standing when the battle starts: 18 in column 0 is the orc, 24
        // in column 1 a brick and 35 in column 2 a black hole. Cases find them as enemy0_0,
        // enemy0_1 and enemy0_2.
        Level(20, Row("0,-1,-1,-1,-1,-1", "18,24,35,-1,-1,-1"), 10);
        StartBattle();
        mob = Enemy("enemy0_0");  // an orc, 160 hit points
        // A fatal failure in SetUp makes googletest skip the test body, so the cases can use mob
        // without checking it again.
        ASSERT_NE(mob, nullptr);
    }
    // The text of the floating numbers shown so far, newest last.
    std::vector<std::pair<std::string, Color>> Numbers() {
        std::vector<std::pair<std::string, Color>> out;
        SpawnPool* pool = PoolManager::Pools(HitEffectManager::kTextPool);
        for (Transform* t : HitEffectManager::instance->canvas->children())
            if (pool->IsSpawned(t->gameObject()))
                if (auto* text = t->gameObject()->GetComponentInChildren<Text>()) out.push_back({text->text, text->color});
        return out;
    }
};

// Runs five situations through both overloads of takeDamage, with and without a skill name, and
// expects the same loss from each. A critical 3 costs 4 but a critical 1 still costs 1, since the
// bonus vanishes in whole numbers on the smallest hit. A sheep loses 6 to a hit of 3, and a
// shielded monster loses nothing and adds no combo.
TEST_F(UnitTest, TheDamageRuleWeighsCriticalHitsSheepAndShields) {
    struct Case {
        const char* what;
        float critRate;
        BuffTemplate::BuffType buff;
        bool withBuff;
        int hit;
        int lost;
        int combo;
    };
    const Case cases[] = {
        {"plain", 0, {}, false, 3, 3, 1},
        {"critical 3", 100, {}, false, 3, 4, 1},
        {"critical 1", 100, {}, false, 1, 1, 1},
        {"sheep", 0, BuffTemplate::BuffType::TRA, true, 3, 6, 1},
        {"shield", 100, BuffTemplate::BuffType::SHD, true, 3, 0, 0},
    };
    for (const Case& c : cases)
        for (bool withSkill : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withSkill ? " (skill)" : ""));
            // One monster serves all ten runs, so buffs, hit points and combo are put back each
            // time. A sheep buff left over would double the next hit.
            mob->RemoveAllBuff();
            if (c.withBuff) mob->AddBuff(Buff(c.buff));
            // A rate of 0 or 100 leaves nothing to the random draw. The shield case also runs at
            // 100, which shows that the shield stops even a critical hit.
            BattleUpgrade::Instance->currentCrtRate = c.critRate;
            mob->currenthp = 100;
            // currenthp is written directly here, so the bar is brought to the same 100 by hand
            // before the hit.
            mob->updateHpBar();
            Gm()->CurrentCombo(0);
            if (withSkill) mob->takeDamage("fire", c.hit, {}, false);
            else mob->takeDamage(c.hit, {}, false);
            EXPECT_EQ(mob->currenthp, 100 - c.lost);
            EXPECT_EQ(Gm()->CurrentCombo(), c.combo);
            EXPECT_EQ(mob->hpbar->CurrentValue(), 100 - c.lost);
        }
    // The numbers: red for the critical and sheep hits, the skill's colour for a plain one.
    auto numbers = Numbers();
    // Five cases with two hits each make ten hits, two of them on a shield, so at least eight
    // numbers must show. No frame has run since the first hit, so none has faded. The index is
    // twice the case plus one for the skill: 2 is the critical 3 without a skill.
    ASSERT_GE(numbers.size(), 8u);
    EXPECT_EQ(numbers[0].first, "-3");
    EXPECT_EQ(numbers[0].second, Color::white());
    EXPECT_EQ(numbers[1].second, Color(1, 0.843f, 0, 1));
    EXPECT_EQ(numbers[2].first, "-4");
    EXPECT_EQ(numbers[2].second, Color::red());
}

// A hit for exactly the points left is enough to kill. The collider goes off in the same call, and
// a second hit on the dead monster must not raise the kill count again.
TEST_F(UnitTest, AHitToZeroKillsOnceAndTellsTheMonstersComponents) {
    auto* probe = mob->gameObject()->AddComponent<DeathProbe>();
    mob->currenthp = 5;
    Gm()->CurrentCombo(0);
    mob->takeDamage(5, {}, false);
    EXPECT_EQ(mob->currenthp, 0);
    EXPECT_TRUE(mob->isDead);
    EXPECT_EQ(probe->beaten, 1);
    EXPECT_EQ(Gm()->CurrentCombo(), 1);
    EXPECT_EQ(Gm()->currentLevelResult->killedEnemies, 1);
    EXPECT_FALSE(mob->GetComponent<BoxCollider2D>()->enabled());
    mob->takeDamage("arcane", 5, {}, false);
    EXPECT_EQ(Gm()->currentLevelResult->killedEnemies, 1);
    // Removed after the die animation (0.6 s) and 0.1 s.
    Ref<BaseUnit> ref(mob);
    // At sixty frames a second 0.7 s is 42 frames, so the monster is still there after 41 and gone
    // after 43. The check goes through a Ref because the raw mob pointer cannot tell that its
    // object was destroyed.
    Frames(41);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
    // The brick and the black hole are the two that remain.
    EXPECT_EQ(Grid()->enemyList.size(), 2u);
}

// Buff damage takes the points at once but only marks the monster as dying. The death itself
// follows when EndVolley lets the turn go on to its buff step. Twelve points against ten leave 0,
// not -2.
TEST_F(UnitTest, BuffDamageWaitsForTheTurnsBuffStepAndCountsNoCombo) {
    auto* probe = mob->gameObject()->AddComponent<DeathProbe>();
    mob->currenthp = 10;
    Gm()->CurrentCombo(0);
    mob->takeBufDmg(12, Color::blue());
    EXPECT_EQ(mob->currenthp, 0);
    EXPECT_TRUE(mob->willDieAfterBuffExecute);
    EXPECT_FALSE(mob->isDead);
    EXPECT_EQ(Gm()->CurrentCombo(), 0);
    EndVolley();
    EXPECT_TRUE(mob->isDead);
    EXPECT_EQ(probe->beaten, 0);  // only a hit's death sends the message
}

// The figures fit 20 points plus half a point per level: level 5 gives 22.5, rounded down to the
// even 22, and level 7 gives 23.5, rounded up to the even 24.
TEST_F(UnitTest, HitPointsGrowWithTheLevelRoundingHalvesToEven) {
    for (auto [level, expected] : {std::pair{5, 22}, std::pair{7, 24}, std::pair{0, 20}}) {
        SCOPED_TRACE(level);
        // SetUp has already started a battle, so that world is shut down and gc is pointed at the
        // new context before another level is set. From here on mob belongs to the old world and
        // must not be used.
        Engine::Shutdown();
        gc = GameContext::Instance();
        Level(level, Row("0,-1,-1,-1,-1,-1", "0,-1,-1,-1,-1,-1"), 10, 0.5f);
        StartBattle();
        BaseUnit* slime = Enemy("enemy0_0");
        EXPECT_EQ(slime->maxHp, expected);
        EXPECT_EQ(slime->currenthp, expected);
        // The setter caps at maxHp, unlike a write to the currenthp field.
        slime->Currenthp(expected + 50);
        EXPECT_EQ(slime->currenthp, expected);
    }
}

TEST_F(UnitTest, BricksAndBlackHolesTakeNothingAndAreNoTargets) {
    BaseUnit* brick = Enemy("enemy0_1");
    BaseUnit* hole = Enemy("enemy0_2");
    ASSERT_NE(dynamic_cast<BrickUnit*>(brick), nullptr);
    ASSERT_NE(dynamic_cast<Blackhole*>(hole), nullptr);
    Gm()->CurrentCombo(0);
    for (BaseUnit* u : {brick, hole}) {
        int hp = u->currenthp;
        u->takeDamage(50, {}, false);
        u->takeDamage("arcane", 50, {}, false);
        u->AddBuff(Buff(BuffTemplate::BuffType::DMG));
        EXPECT_EQ(u->currenthp, hp);
        EXPECT_FALSE(u->IsShielded() || u->IsSheep());
        EXPECT_FALSE(u->hpbar->gameObject()->activeSelf());
    }
    EXPECT_EQ(Gm()->CurrentCombo(), 0);
    // The two queries differ on the black hole: it counts as attackable here, yet once the orc is
    // gone IsNoTargetEnemyInScene is true although the hole still stands.
    EXPECT_EQ(Grid()->GetAttackableEnemyCount(), 2);  // the orc and the black hole
    EXPECT_FALSE(Grid()->IsNoTargetEnemyInScene());
    mob->takeDamage(1000, {}, false);
    // More than the 42 frames a dead monster needs to be removed.
    Frames(45);
    EXPECT_TRUE(Grid()->IsNoTargetEnemyInScene());
    brick->die();
    EXPECT_EQ(Gm()->currentLevelResult->killedEnemies, 1);  // the orc only
    // A shot entering a black hole keeps its speed and turns towards a random direction.
    Vector2 v{0, 5};
    // The flight direction (0, 1) and the turn (1, 0) weigh the same, so the shot leaves on the
    // diagonal at about (3.54, 3.54), still with speed 5.
    Vector2 w = Blackhole::Deflect(v, {1, 0});
    EXPECT_NEAR(w.magnitude(), 5, 1e-4);
    EXPECT_NEAR(w.x, w.y, 1e-4);
}

// Entering and leaving grass is noticed while frames run, not when the position is written. The
// buff is therefore added while the monster still counts as outside, and entering the patch has to
// strip it.
TEST_F(UnitTest, GrassHidesOrdinaryMonstersButNeverBosses) {
    GameObject* patch = Instantiate(Grid()->grassPrefab, Grid()->grasses->transform());
    patch->transform()->localPosition = Grid()->CellPosition(3, 0);
    Frames(2);
    EXPECT_FALSE(mob->IsInGrass());
    mob->transform()->localPosition = Grid()->CellPosition(3, 0);
    mob->AddBuff(Buff(BuffTemplate::BuffType::DMG));
    Frames(3);
    EXPECT_TRUE(mob->IsInGrass());
    EXPECT_EQ(mob->gameObject()->layer, 8);
    EXPECT_FALSE(mob->GetBuffMgr()->IsBuffExist(BuffTemplate::BuffType::DMG));
    mob->transform()->localPosition = Grid()->CellPosition(8, 0);
    // A monster at the end of the board must refuse both attack checks.
    EXPECT_TRUE(mob->IsReachEnd());
    EXPECT_FALSE(mob->CheckAttackCondition());
    EXPECT_FALSE(mob->PreCheckAttackCondition());
    Frames(3);
    EXPECT_FALSE(mob->IsInGrass());
    EXPECT_EQ(mob->gameObject()->layer, 0);
}

TEST_F(UnitTest, TheHitFlashFadesOverElevenFramesAndRestartsOnTheNextHit) {
    SpineAnimationController* anim = mob->animationController.get();
    ASSERT_NE(anim, nullptr);
    Material* mat = anim->VisualRenderer()->material();
    // The flash strength is read from the red part of the material's _Black colour.
    auto black = [&] { return mat->GetColor("_Black").r; };
    anim->playHit();
    EXPECT_EQ(anim->CurrentAnimation(), "hit");
    EXPECT_NEAR(black(), 0.58f, 1e-5);
    Frames(5);
    // The flash loses 0.058 a frame, so five frames bring 0.58 down to 0.29.
    EXPECT_NEAR(black(), 0.58f - 0.058f * 5, 1e-5);
    anim->playHit();  // still the hit: the animation goes on, the flash starts again
    EXPECT_NEAR(black(), 0.58f, 1e-5);
    Frames(11);
    EXPECT_FLOAT_EQ(black(), 0);
    // An arcane hit with a name plays it and does not flash; without one it is the plain hit.
    anim->playArcaneHit();
    EXPECT_EQ(anim->CurrentAnimation(), "arcane_hit");
    EXPECT_FLOAT_EQ(black(), 0);
    anim->arcaneHitName.clear();
    anim->playArcaneHit();
    EXPECT_EQ(anim->CurrentAnimation(), "hit");
    EXPECT_GT(black(), 0);
    anim->playIdle();
    EXPECT_FLOAT_EQ(black(), 0);  // back to idle ends the flash
    anim->playAttack();
    // Walking does not interrupt an attack that is playing, so the current animation stays as it
    // was.
    anim->playWalk();
    EXPECT_EQ(anim->CurrentAnimation(), "attack");
    anim->highlightWhenSelect();
    EXPECT_EQ(mat->GetColor("_Color"), Color(1, 0, 0, 1));
    anim->resetColor();
    EXPECT_EQ(mat->GetColor("_Color"), Color(1, 1, 1, 1));
}

TEST_F(UnitTest, TheHealthBarSlidesItsFillByTheShareLeft) {
    HPBar* bar = mob->hpbar.get();
    SpriteSlider* slider = bar->Slider();
    ASSERT_NE(slider, nullptr);
    bar->MaxValue(120);
    bar->CurrentValue(30);
    Frames(1);
    EXPECT_NEAR(bar->Percent(), 0.25f, 1e-6);
    // 30 of 120 leaves a quarter, so the fill sits three quarters of the slider's width to the
    // left. The width is checked to be positive as well, because with a width of 0 this comparison
    // would hold for any share.
    EXPECT_NEAR(slider->Fill()->localPosition.x, -0.75f * slider->SliderWidth(), 1e-5);
    EXPECT_GT(slider->SliderWidth(), 0);
}

TEST_F(UnitTest, EffectDurationsNumbersAndTheCameraShake) {
    // A group's duration: the longest, less 0.3 for each system above 1 s; -1 when one loops.
    auto duration = [](std::initializer_list<std::pair<float, bool>> systems) {
        GameObject* g = GameObject::Create("fx");
        for (auto [d, loop] : systems) {
            auto* ps = GameObject::Create("ps", g->transform())->AddComponent<ParticleSystem>();
            ps->duration = d;
            ps->loop = loop;
        }
        auto* player = g->AddComponent<ParticleEffectPlayer>();
        player->Play();
        return player->GetDuration();
    };
    EXPECT_NEAR(duration({{2, false}}), 1.7f, 1e-5);
    // The results fit a running maximum that loses 0.3 after each system while it is above 1. Two
    // systems of 2 s give 1.7, then 2 again less 0.3, which is 1.7. With 2 s and 1.5 s, 1.7 stays
    // the maximum and drops to 1.4.
    EXPECT_NEAR(duration({{2, false}, {2, false}}), 1.7f, 1e-5);
    EXPECT_NEAR(duration({{2, false}, {1.5f, false}}), 1.4f, 1e-5);
    EXPECT_NEAR(duration({{0.8f, false}, {0.5f, false}}), 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(duration({{0.8f, false}, {0.5f, true}}), -1);
    EXPECT_FLOAT_EQ(duration({}), 0);

    // The hero's pure red number starts large and shrinks faster than a monster's.
    HitEffectManager* fx = HitEffectManager::instance.get();
    fx->PlayDamgeNumber(mob->transform(), 7, Color::red());
    fx->PlayDamgeNumber(mob->transform(), 7, Color::blue());
    fx->PlayHealNumber(12);
    std::vector<Transform*> texts;
    for (Transform* t : fx->canvas->children())
        if (PoolManager::Pools(HitEffectManager::kTextPool)->IsSpawned(t->gameObject())) texts.push_back(t);
    // The texts are in the order they were played: red, blue, heal. The heal number takes its
    // place from healTran and not from a monster.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_FLOAT_EQ(texts[0]->localScale.x, 1.8f);
    EXPECT_FLOAT_EQ(texts[1]->localScale.x, 1.2f);
    EXPECT_NEAR(texts[2]->position().x, fx->healTran->position().x, 1e-4);
    Frames(25);  // 0.4 s: the red one is back in its pool
    EXPECT_FALSE(PoolManager::Pools(HitEffectManager::kTextPool)->IsSpawned(texts[0]->gameObject()));
    EXPECT_TRUE(PoolManager::Pools(HitEffectManager::kTextPool)->IsSpawned(texts[1]->gameObject()));

    CameraShakeEffect* shake = CameraShakeEffect::OfMainCamera();
    // The resting position is copied before the shake, so the end can be compared with it.
    const Vector3 home = shake->transform()->localPosition;
    shake->Trigger();
    Frames(1);
    EXPECT_NE(shake->transform()->localPosition, home);
    // Triggering with 0 while a shake is running ends it on the next frame and puts the camera
    // back exactly where it was.
    shake->Trigger(0);
    Frames(1);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(shake->transform()->localPosition, home);
}

}  // namespace
