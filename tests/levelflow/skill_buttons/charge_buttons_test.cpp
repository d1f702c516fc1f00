// The hero's spell and the two charge buttons on the real battle scene: the playing hero's
// spell and avatar at battle start, a press that switches the mode while a charge is held
// and is refused without one, the release that spends the charge, the locks, the energy
// drawn on the super-shot button, and the hurt flash.
#include <gtest/gtest.h>

#include <string>

#include "battle/shots/bullet.h"
#include "battle/skills/simple_skill.h"
#include "battle/skills/skill_mgr.h"
#include "battle/skills/spell_templates.h"
#include "levelflow/battle_ui/full_screen_image_effect.h"
#include "levelflow/skill_buttons/skill_buttons.h"
#include "core/heroes/hero_profile.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/battle/shots/shot_fixture.h"

using namespace qv;

namespace {

struct ChargeButtonTest : shottest::ShotTest {
    NewGuoZaiBtn* Super() const { return NewGuoZaiBtn::Instance.get(); }
    SkillButtonPointerDownTrigger* Spell() const { return SkillButtonPointerDownTrigger::Instance.get(); }
    // A tap on a button of the battle screen, through the event system.
    void Tap(const Component* button) {
        ASSERT_NE(button, nullptr);
        Camera* ui = nullptr;
        for (Camera* c : Camera::allCameras())
            if (c->gameObject()->name == "UI Camera") ui = c;
        ASSERT_NE(ui, nullptr);
        Vector3 s = ui->WorldToScreenPoint(button->transform()->position());
        Input::FeedDown(0, {s.x, s.y});
        Frames(1);
        Input::FeedUp(0, {s.x, s.y});
        Frames(1);
    }
    Vector3 Above() const { return HeroAt() + Vector3(0.3f, 4, 0); }
    CombatMode* Mode() const { return Gm()->CurMode(); }
    int Fired() const { return Mgr()->shotsFired; }
};

struct EachHero : ChargeButtonTest, ::testing::WithParamInterface<int> {};

TEST_P(EachHero, TheBattleStartsWithThePlayingHerosSpellAndAvatar) {
    {
        const int hero = GetParam();
        gc->SelectChar(CharID(hero));
        OpenBoard();
        SkillMgr* mgr = SkillMgr::instance.get();
        ASSERT_NE(mgr, nullptr);
        ASSERT_NE(mgr->curSkillScript.get(), nullptr);
        EXPECT_EQ(mgr->curSkillScript->skillName, SpellTemplates::Spells()[size_t(hero)].skillName);
        int shown = 0;
        for (auto* s : {&mgr->skill1, &mgr->skill2, &mgr->skill3, &mgr->skill4, &mgr->skill5})
            shown += (*s && (*s)->gameObject()->activeSelf()) ? 1 : 0;
        EXPECT_EQ(shown, 1);
        const std::string avatar = std::string("Spine_hero_") + HeroKey(hero);
        for (const auto& a : Hero()->hero_avatars) EXPECT_EQ(a->activeSelf(), a->name == avatar) << a->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, EachHero, ::testing::Range(0, 5));

TEST_F(ChargeButtonTest, SuperPressTogglesTheModeAndTheReleaseFiresTheSuperVolleySpendingTheCharge) {
    gc->userProfiles.guoZaiAmount = 1;
    OpenBoard();
    ASSERT_NE(Super(), nullptr);
    EXPECT_EQ(Super()->look(), ChargeLook::Usable);
    EXPECT_EQ(Hero()->gzLimitText->text, "1");

    Tap(Super());
    EXPECT_EQ(Mode(), Gm()->superMode.get());
    EXPECT_EQ(Super()->look(), ChargeLook::Active);
    EXPECT_EQ(Fired(), 0) << "the tap on the button is not a release on the field";
    // A second tap before firing leaves the mode without spending.
    Tap(Super());
    EXPECT_EQ(Mode(), Gm()->normalMode.get());
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 1);

    Tap(Super());
    ASSERT_EQ(Mode(), Gm()->superMode.get());
    TouchDown(Above());
    TouchUp(Above());
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 0);
    Frames(2);
    auto shots = Shots();
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front()->type, Bullet::bulletType::ultra);
    EXPECT_EQ(Hero()->gzLimitText->text, "0");
    EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
}

struct Refusal {
    const char* name;
    int charges;
    bool volley;
};
struct EachRefusal : ChargeButtonTest, ::testing::WithParamInterface<Refusal> {};

TEST_P(EachRefusal, APressWithoutAChargeOrWhileAVolleyFliesIsRefused) {
    {
        const Refusal c = GetParam();
        gc->userProfiles.guoZaiAmount = c.charges;
        gc->userProfiles.skillAmount = c.charges;
        OpenBoard();
        if (c.volley) Launch({0, 1});
        for (Component* b : {static_cast<Component*>(Super()), static_cast<Component*>(Spell())}) {
            Tap(b);
            EXPECT_EQ(Mode(), Gm()->normalMode.get());
        }
        EXPECT_EQ(gc->userProfiles.guoZaiAmount, c.charges);
        EXPECT_EQ(gc->userProfiles.skillAmount, c.charges);
        EXPECT_EQ(Log::Contains(NewGuoZaiBtn::kNoChargeLog), c.charges == 0);
        if (c.charges == 0) {
            EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
            EXPECT_EQ(Spell()->look(), ChargeLook::Unusable);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EachRefusal,
                         ::testing::Values(Refusal{"NoCharge", 0, false}, Refusal{"VolleyInFlight", 2, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ChargeButtonTest, SpellPressEntersTheSpellModeAndTheCastSpendsTheCharge) {
    gc->userProfiles.skillAmount = 1;
    OpenBoard("-1,-1,0,-1,-1,-1");
    ASSERT_NE(Spell(), nullptr);
    EXPECT_EQ(Spell()->look(), ChargeLook::Usable);
    Tap(Spell());
    EXPECT_EQ(Mode(), Gm()->skillMode.get());
    EXPECT_EQ(Spell()->look(), ChargeLook::Active);
    Tap(Spell());
    EXPECT_EQ(Mode(), Gm()->normalMode.get()) << "a second tap leaves the mode";
    EXPECT_EQ(gc->userProfiles.skillAmount, 1);

    Tap(Spell());
    ASSERT_EQ(Mode(), Gm()->skillMode.get());
    BaseUnit* mob = Grid()->enemyList.front().get();
    mob->maxHp = mob->currenthp = 100000;
    const Vector3 at = mob->transform()->position();
    TouchDown(at);
    Frames(2);  // the area collects the monster under it
    TouchUp(at);
    EXPECT_TRUE(Gm()->skillMode->IsCasting());
    EXPECT_EQ(gc->userProfiles.skillAmount, 0);
    EXPECT_EQ(Hero()->skillLimitText->text, "0");
    EXPECT_EQ(Spell()->look(), ChargeLook::Unusable);
    Frames(120);
    EXPECT_LT(mob->currenthp, 100000) << "the cast hit the monster under it";
}

struct LockCase {
    int frontier;
    bool superLocked, spellLocked;
};
struct EachFrontier : ChargeButtonTest, ::testing::WithParamInterface<LockCase> {};

TEST_P(EachFrontier, ButtonsStayLockedBelowTheirUnlockLevels) {
    {
        const LockCase c = GetParam();
        gc->userProfiles.guoZaiAmount = 2;
        gc->userProfiles.skillAmount = 2;
        Level(20, battletest::Row(std::string(shottest::kEmptyRow) + ";" + shottest::kEmptyRow, shottest::kEmptyRow),
              c.frontier);
        StartBattle();
        OpenInput();
        EXPECT_EQ(Super()->isLock, c.superLocked);
        EXPECT_EQ(Spell()->isLock, c.spellLocked);
        EXPECT_EQ(Super()->lockIcon->activeSelf(), c.superLocked);
        Tap(Super());
        EXPECT_EQ(Mode() == Gm()->superMode.get(), !c.superLocked);
        if (!c.superLocked) Tap(Super());
        Tap(Spell());
        EXPECT_EQ(Mode() == Gm()->skillMode.get(), !c.spellLocked);
    }
}

// Unlock levels 3 (super shot) and 6 (spell): each opens from the level after.
INSTANTIATE_TEST_SUITE_P(Frontiers, EachFrontier,
                         ::testing::Values(LockCase{3, true, true}, LockCase{4, false, true}, LockCase{6, false, true},
                                           LockCase{7, false, false}),
                         [](const auto& i) { return "Frontier" + std::to_string(i.param.frontier); });

TEST_F(ChargeButtonTest, GatheredEnergyFillsTheSuperShotButtonUntilItMakesACharge) {
    gc->userProfiles.guoZaiAmount = 0;
    gc->userProfiles.gzEnergyleft = 0;
    OpenBoard();
    ASSERT_EQ(Hero()->maxEnergy, 180);
    EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
    Hero()->GatherEnergy(90);
    EXPECT_EQ(Super()->energyText->text, "90 / 180");
    EXPECT_FLOAT_EQ(Super()->energyBar->fillAmount, 0.5f);
    EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
    Hero()->GatherEnergy(100);  // 10 over the bar is lost
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 1);
    EXPECT_EQ(gc->userProfiles.gzEnergyleft, 0);
    EXPECT_EQ(Super()->chargesGained(), 1);
    EXPECT_EQ(Super()->look(), ChargeLook::Usable);
    EXPECT_EQ(Hero()->gzLimitText->text, "1");
    Tap(Super());
    EXPECT_EQ(Mode(), Gm()->superMode.get());
}

TEST_F(ChargeButtonTest, AHurtHeroFlashesTheScreenAndLowersTheHitPointBar) {
    OpenBoard();
    auto* flash = dynamic_cast<FullScreenImageEffect*>(Hero()->warnning.get());
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(Hero()->hpBar.get(), nullptr);
    EXPECT_FALSE(flash->image->enabled());
    const int hp = Hero()->hp;
    Hero()->takeDamage(hp / 2, Hero()->transform());
    EXPECT_TRUE(flash->image->enabled());
    Frames(60);
    EXPECT_FALSE(flash->image->enabled()) << "the flash fades and hides";
    EXPECT_NEAR(Hero()->hpBar->value(), float(Hero()->hp) / float(Hero()->maxhp), 1e-4f);
}

}  // namespace
