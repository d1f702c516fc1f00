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
#include "levelflow/skill_buttons/buy_charge_tips.h"
#include "levelflow/skill_buttons/skill_buttons.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/records/player_prefs_extend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "tests/support/game_sandbox.h"
#include "core/heroes/hero_profile.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/battle/shots/shot_fixture.h"

using namespace qv;

namespace {

// Plays the battle scene through simulated touches and checks that the combat mode, the charge
// counts in the profile and the look of the buttons agree. Tests set the profile first, then build
// the board, then tap; a tap on a button only switches the mode, and a release on the field spends
// the charge. The purchase tests add a window that freezes the battle, and check that diamonds or
// an advert are turned into charges only once. The game context, its profile and the scene's
// single instances are the state shared by all these steps.
struct ChargeButtonTest : shottest::ShotTest {
    NewGuoZaiBtn* Super() const { return NewGuoZaiBtn::Instance.get(); }
    SkillButtonPointerDownTrigger* Spell() const { return SkillButtonPointerDownTrigger::Instance.get(); }
    // A tap on a button of the battle screen, through the event system.
    void Tap(const Component* button) {
        ASSERT_NE(button, nullptr);
        Camera* ui = nullptr;
        // The buttons are placed by the camera with this name, so its projection gives the screen
        // point to touch; with another camera the touch could miss the button.
        for (Camera* c : Camera::allCameras())
            if (c->gameObject()->name == "UI Camera") ui = c;
        ASSERT_NE(ui, nullptr);
        Vector3 s = ui->WorldToScreenPoint(button->transform()->position());
        // A frame runs after each half of the tap, so that the press and the release are handled
        // as separate events.
        Input::FeedDown(0, {s.x, s.y});
        Frames(1);
        Input::FeedUp(0, {s.x, s.y});
        Frames(1);
    }
    // A point on the field, four units over the hero and slightly to the side, for touches that
    // aim a shot.
    Vector3 Above() const { return HeroAt() + Vector3(0.3f, 4, 0); }
    CombatMode* Mode() const { return Gm()->CurMode(); }
    int Fired() const { return Mgr()->shotsFired; }
};

struct EachHero : ChargeButtonTest, ::testing::WithParamInterface<int> {};

TEST_P(EachHero, TheBattleStartsWithThePlayingHerosSpellAndAvatar) {
    {
        const int hero = GetParam();
        // The hero is selected before the board opens, because the test checks what the start of
        // the battle sets up.
        gc->SelectChar(CharID(hero));
        OpenBoard();
        SkillMgr* mgr = SkillMgr::instance.get();
        ASSERT_NE(mgr, nullptr);
        ASSERT_NE(mgr->curSkillScript.get(), nullptr);
        EXPECT_EQ(mgr->curSkillScript->skillName, SpellTemplates::Spells()[size_t(hero)].skillName);
        // An unset skill slot counts as hidden; of the five exactly one may be active, or spells
        // of other heroes would show too.
        int shown = 0;
        for (auto* s : {&mgr->skill1, &mgr->skill2, &mgr->skill3, &mgr->skill4, &mgr->skill5})
            shown += (*s && (*s)->gameObject()->activeSelf()) ? 1 : 0;
        EXPECT_EQ(shown, 1);
        const std::string avatar = std::string("Spine_hero_") + HeroKey(hero);
        // Checks both directions: the playing hero's avatar is on and each other one is off.
        for (const auto& a : Hero()->hero_avatars) EXPECT_EQ(a->activeSelf(), a->name == avatar) << a->name;
    }
}

// Range leaves out its end, so the heroes are 0 to 4.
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
    // Entering and leaving the mode costs nothing; the charge is still there for the third tap.
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 1);

    Tap(Super());
    ASSERT_EQ(Mode(), Gm()->superMode.get());
    // This touch lands on the field, so its release fires in the mode chosen by the button.
    TouchDown(Above());
    TouchUp(Above());
    // Read before another frame runs: the charge goes at the release, not when the bullets appear.
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 0);
    Frames(2);
    auto shots = Shots();
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front()->type, Bullet::bulletType::ultra);
    EXPECT_EQ(Hero()->gzLimitText->text, "0");
    EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
}

// One reason for refusing a press. The charges go to both buttons, and a case with charges is
// refused only because of the volley or the monsters' turn.
struct Refusal {
    const char* name;
    int charges;
    bool volley;
    bool monstersTurn = false;  // between the monsters' move and the turn's end, no volley out
};
struct EachRefusal : ChargeButtonTest, ::testing::WithParamInterface<Refusal> {};

TEST_P(EachRefusal, APressWithoutAChargeOrWhileAVolleyFliesIsRefused) {
    {
        const Refusal c = GetParam();
        gc->userProfiles.guoZaiAmount = c.charges;
        gc->userProfiles.skillAmount = c.charges;
        OpenBoard();
        // Puts a volley in the air, so both taps below meet a battle that is still busy.
        if (c.volley) Launch({0, 1});
        if (c.monstersTurn) {
            EndVolley();
            Frames(56);  // past the move step (0.9 s): the volley flag is down, the turn runs on
            ASSERT_TRUE(Gm()->IsEnemyTurnRunning());
        }
        // The casts to the common base let two different button types share one list; each must
        // leave the mode normal.
        for (Component* b : {static_cast<Component*>(Super()), static_cast<Component*>(Spell())}) {
            Tap(b);
            EXPECT_EQ(Mode(), Gm()->normalMode.get());
        }
        EXPECT_EQ(gc->userProfiles.guoZaiAmount, c.charges);
        EXPECT_EQ(gc->userProfiles.skillAmount, c.charges);
        // The message belongs to the missing charge alone: with 2 charges during a volley the
        // press is refused without it.
        EXPECT_EQ(Log::Contains(NewGuoZaiBtn::kNoChargeLog), c.charges == 0);
        if (c.charges == 0) {
            EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
            EXPECT_EQ(Spell()->look(), ChargeLook::Unusable);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EachRefusal,
                         ::testing::Values(Refusal{"NoCharge", 0, false}, Refusal{"VolleyInFlight", 2, true},
                                           Refusal{"BetweenTheMonstersSteps", 2, false, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ChargeButtonTest, SpellPressEntersTheSpellModeAndTheCastSpendsTheCharge) {
    gc->userProfiles.skillAmount = 1;
    // This board needs at least one monster, since the test takes the first of the enemy list as
    // its target.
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
    // Hit points far above an ordinary hit keep the monster there to be read after the cast, while
    // any damage still shows as a drop below 100000.
    mob->maxHp = mob->currenthp = 100000;
    const Vector3 at = mob->transform()->position();
    TouchDown(at);
    Frames(2);  // the area collects the monster under it
    TouchUp(at);
    EXPECT_TRUE(Gm()->skillMode->IsCasting());
    // The charge is spent at the release while the spell is still being cast; the damage is looked
    // at only 120 frames later.
    EXPECT_EQ(gc->userProfiles.skillAmount, 0);
    EXPECT_EQ(Hero()->skillLimitText->text, "0");
    EXPECT_EQ(Spell()->look(), ChargeLook::Unusable);
    Frames(120);
    EXPECT_LT(mob->currenthp, 100000) << "the cast hit the monster under it";
}

// The expected locks for one frontier level. The frontier is the only input that changes between
// cases.
struct LockCase {
    int frontier;
    bool superLocked, spellLocked;
};
struct EachFrontier : ChargeButtonTest, ::testing::WithParamInterface<LockCase> {};

TEST_P(EachFrontier, ButtonsStayLockedBelowTheirUnlockLevels) {
    {
        const LockCase c = GetParam();
        // Both buttons hold charges, so a refused tap can only come from the lock.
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
        // Leaves the super mode again, so that the spell tap starts from the normal mode.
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
    // The sums below rest on this maximum, so the test stops here if it differs.
    ASSERT_EQ(Hero()->maxEnergy, 180);
    EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
    Hero()->GatherEnergy(90);
    EXPECT_EQ(Super()->energyText->text, "90 / 180");
    // 90 of 180 fills half the bar, and half a bar is not yet a charge.
    EXPECT_FLOAT_EQ(Super()->energyBar->fillAmount, 0.5f);
    EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
    // 90 + 100 = 190 passes 180: one charge is made and the stored energy returns to 0, not to 10.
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
    // The hero holds the effect through a more general type; the cast reaches its image and gives
    // null if it is another kind of effect.
    auto* flash = dynamic_cast<FullScreenImageEffect*>(Hero()->warnning.get());
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(Hero()->hpBar.get(), nullptr);
    EXPECT_FALSE(flash->image->enabled());
    const int hp = Hero()->hp;
    Hero()->takeDamage(hp / 2, Hero()->transform());
    // Checked without running a frame: the flash must be on as soon as the damage is taken.
    EXPECT_TRUE(flash->image->enabled());
    Frames(60);
    EXPECT_FALSE(flash->image->enabled()) << "the flash fades and hides";
    // Compares with the hero's present hit points rather than an assumed half, so the check holds
    // however much of the damage was taken off.
    EXPECT_NEAR(Hero()->hpBar->value(), float(Hero()->hp) / float(Hero()->maxhp), 1e-4f);
}


TEST_F(ChargeButtonTest, AMaximumOfZeroShowsAnEmptyBarAndMakesNoCharge) {
    gc->userProfiles.guoZaiAmount = 0;
    gc->userProfiles.gzEnergyleft = 90;
    OpenBoard();
    // The stored 90 shows as half a bar at first, which proves that the later 0 comes from the
    // changed maximum.
    ASSERT_FLOAT_EQ(Super()->energyBar->fillAmount, 0.5f);
    // Energy divided by a maximum of 0 has no usable value, and any amount would count as reaching
    // it. The bar must read 0 and the 50 gathered here must not become a charge.
    Hero()->maxEnergy = 0;
    Hero()->GatherEnergy(50);
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 0);
    EXPECT_FLOAT_EQ(Super()->energyBar->fillAmount, 0.f);
    EXPECT_EQ(Super()->look(), ChargeLook::Unusable);
}

// Each look of the super-shot button, in a picture of the battle screen.
TEST_F(ChargeButtonTest, EachLookOfTheChargeButtonsIsCaptured) {
    // One picture to take: the profile to set up before the battle, the energy to gather in it,
    // and the look that must result.
    struct Look {
        const char* file;
        int frontier, charges, energy;
        ChargeLook look;
    };
    // The locked row has 2 charges on purpose: a lock wins over charges. The charging row gathers
    // 90 and stays unusable, as that is short of a full bar.
    const Look looks[] = {{"button_locked.png", 3, 2, 0, ChargeLook::Locked},
                          {"button_empty.png", 10, 0, 0, ChargeLook::Unusable},
                          {"button_charging.png", 10, 0, 90, ChargeLook::Unusable},
                          {"button_ready.png", 10, 1, 0, ChargeLook::Usable}};
    qvtest::ShotDir out("charge_buttons");
    for (const Look& l : looks) {
        gc->userProfiles.guoZaiAmount = l.charges;
        // Cleared for each picture, so energy from an earlier row cannot add to this one.
        gc->userProfiles.gzEnergyleft = 0;
        Level(20, battletest::Row(std::string(shottest::kEmptyRow) + ";" + shottest::kEmptyRow, shottest::kEmptyRow),
              l.frontier);
        StartBattle();
        OpenInput();
        // Gathered after the battle starts, because the hero in the scene is what takes the energy
        // and updates the button.
        if (l.energy > 0) Hero()->GatherEnergy(l.energy);
        Frames(2);
        EXPECT_EQ(Super()->look(), l.look) << l.file;
        if (l.energy > 0) {
            EXPECT_EQ(Super()->energyText->text, "90 / 180");
        }
        if (l.look == ChargeLook::Locked) {
            // The unlock level must have been put into the translated text in place of its mark.
            EXPECT_EQ(Super()->lockText->text.find("{0}"), std::string::npos);
        }
        EXPECT_TRUE(SceneRenderer::CapturePng((out.path / l.file).string())) << l.file;
    }
}

// An advert manager whose answer the test gives.
struct HeldAdvert : IAdMgr {
    // Tests set this before the window opens to play an advert layer with nothing ready.
    bool loaded = true;
    // Kept after it is called, so a test can give the same answer twice.
    std::function<void(bool)> pending;
    int shown = 0;
    bool IsRewardBasedVideoLoaded() override { return loaded; }
    void PlayGetFreeSkill_Ads(std::function<void(bool)> done) override {
        // Counts the adverts started, which tells a second request apart from a second answer.
        ++shown;
        pending = std::move(done);
    }
};

// Opens the window that sells charges and checks that the battle stops for it and goes on after
// it.
struct ChargePurchaseTest : ChargeButtonTest {
    BuySkillTips* Tips() { return FindObjectOfType<BuySkillTips>(true); }
    void Open(int diamonds) {
        // The button that opens the window is offered when no charge is left, so the count must be
        // 0 before the board opens.
        gc->userProfiles.guoZaiAmount = 0;
        gc->userProfiles.diamond = diamonds;
        OpenBoard();
        ASSERT_NE(Tips(), nullptr);
        // Gives the scene one frame to show the button before it is looked for.
        Frames(1);
        ASSERT_TRUE(Tips()->AddMagicEnergyBtn->gameObject()->activeInHierarchy()) << "offered at no charge";
        ASSERT_TRUE(qvtest::Press("AddGZBtn"));
        ASSERT_TRUE(Tips()->IsOpen());
        EXPECT_EQ(Time::timeScale, 0.f) << "the battle stands still";
        EXPECT_FALSE(Gm()->isInteractable);
    }
    // Closing must undo both halves of the pause: time runs again and the field takes input again.
    void ExpectClosedAndGoingOn() {
        EXPECT_FALSE(Tips()->IsOpen());
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_TRUE(Gm()->isInteractable);
    }
};

// One visit to the window: the diamonds brought, the number of taps, and what must be left of each
// afterwards.
struct Sale {
    const char* name;
    int diamonds, taps;
    int diamondsAfter, chargesAfter;
};
struct EachSale : ChargePurchaseTest, ::testing::WithParamInterface<Sale> {};

TEST_P(EachSale, APackTakesItsDiamondsAndGivesItsChargesOnceInOneSavedStep) {
    const Sale c = GetParam();
    Open(c.diamonds);
    // 30 is the price of a pack; having exactly that much is enough.
    const bool enough = c.diamonds >= 30;
    EXPECT_EQ(Tips()->UseDiamondBuyBtn->gameObject()->activeSelf(), enough);
    EXPECT_EQ(Tips()->CannotBuy->activeSelf(), !enough);
    // Taps whichever button the window shows for this balance, directly and with no frame between.
    // The second tap of TappedTwice therefore reaches a window that has just sold a pack.
    for (int i = 0; i < c.taps; ++i) (enough ? Tips()->UseDiamondBuyBtn : Tips()->grayButton)->onClick.Invoke();
    EXPECT_EQ(gc->userProfiles.diamond, c.diamondsAfter);
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, c.chargesAfter);
    if (enough) {
        ExpectClosedAndGoingOn();
        EXPECT_EQ(Super()->look(), ChargeLook::Usable);
        EXPECT_EQ(Super()->energyText->text, "MAX");
        EXPECT_EQ(Hero()->gzLimitText->text, "3");
    }
    // What the sale changed is stored and committed already, in the same frame.
    auto stored = PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE);
    EXPECT_EQ(stored.diamond, c.diamondsAfter);
    EXPECT_EQ(stored.guoZaiAmount, c.chargesAfter);
    // Only a completed sale must leave nothing pending; a refused one has nothing of its own to
    // commit.
    if (c.chargesAfter > 0) {
        EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
    }
}

// TappedTwice pays once, 100 - 30 = 70, and gets 3 charges, not 6. TooFew taps the gray button
// with 29 diamonds and keeps them all.
INSTANTIATE_TEST_SUITE_P(Cases, EachSale,
                         ::testing::Values(Sale{"Exactly", 30, 1, 0, 3}, Sale{"TappedTwice", 100, 2, 70, 3},
                                           Sale{"TooFew", 29, 1, 29, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// How the advert layer behaves in one case, and the charges that must result.
struct Answer {
    const char* name;
    bool loaded;
    int answers;   // how many times the advert layer answers
    bool rewarded;
    int chargesAfter;
};
struct EachAnswer : ChargePurchaseTest, ::testing::WithParamInterface<Answer> {};

TEST_P(EachAnswer, AnAdvertPaysOneChargeOnlyWhenItRewards) {
    const Answer c = GetParam();
    HeldAdvert advert;
    advert.loaded = c.loaded;
    // The real manager is remembered because the replacement is a local object and must not stay
    // in the context after this test.
    IAdMgr* real = gc->admgr;
    gc->admgr = &advert;
    Open(100);
    Tips()->freeBtn->onClick.Invoke();
    Tips()->freeBtn->onClick.Invoke();  // a second tap while it plays shows nothing more
    EXPECT_EQ(advert.shown, c.loaded ? 1 : 0);
    // With two answers the same callback runs twice, and the second must add nothing. When no
    // advert was loaded there is no callback to run.
    for (int i = 0; i < c.answers; ++i)
        if (advert.pending) advert.pending(c.rewarded);
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, c.chargesAfter);
    EXPECT_EQ(gc->userProfiles.diamond, 100);
    // An advert that was shown closes the window even without a reward; for one that was not
    // loaded, the window's state is left unchecked.
    if (c.loaded) ExpectClosedAndGoingOn();
    gc->admgr = real;
}

// AnsweredTwice still gives 1 charge. LeftEarly is answered with false and gives 0, though the
// advert was shown.
INSTANTIATE_TEST_SUITE_P(Cases, EachAnswer,
                         ::testing::Values(Answer{"Rewarded", true, 1, true, 1}, Answer{"AnsweredTwice", true, 2, true, 1},
                                           Answer{"LeftEarly", true, 1, false, 0}, Answer{"NotLoaded", false, 0, false, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
