/*
 * Builds the battle's interface as a tree under one canvas and hands the finished pieces to the
 * components that run the fight. Each helper makes one group of widgets, stores its labels, images
 * and buttons in the fields of the owning component, and returns what later steps need.
 * BuildBattleScreenUi calls them in an order that matters twice: a component must exist before a
 * later helper can fill it, and on the canvas a later sibling is drawn over an earlier one. The
 * hero, driver, camera and upgrades are optional; without one, its links are skipped.
 */
#include "scenes/battle/battle_screen_ui.h"

#include <string>
#include <type_traits>

#include "battle/combos/battle_upgrade.h"
#include "battle/combos/combo_ctrl.h"
#include "battle/combos/combo_reward_ctrl.h"
#include "battle/hero/hero_controller.h"
#include "battle/potions/potion_effect_ctrl.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "devtools/debug_panel.h"
#include "levelflow/battle_ui/battle_scene_ui.h"
#include "levelflow/battle_ui/before_fighting_ui.h"
#include "levelflow/battle_ui/do_tween_animation_zarn.h"
#include "levelflow/battle_ui/faqiu_context.h"
#include "levelflow/battle_ui/full_screen_image_effect.h"
#include "levelflow/battle_ui/game_time_all_ui_ctr.h"
#include "levelflow/battle_ui/ignore_this_image.h"
#include "levelflow/battle_ui/leve_progress_ctrl.h"
#include "levelflow/battle_ui/player_hp_pos_initializer.h"
#include "levelflow/battle_ui/star_progress.h"
#include "levelflow/skill_buttons/skill_buttons.h"
#include "battle/effects/particle_effect_player.h"
#include "core/texts/static_text_language_selector.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "scenes/battle/charge_purchase_builder.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/outline.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {

namespace {

using namespace flow;

// Anchors are fractions of the parent's rectangle, with y growing upwards: kTop with an offset of
// {0, -100} lies 100 below the top edge, and kBottom with {0, 40} lies 40 above the bottom one.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

const Color kBar{0.16f, 0.2f, 0.32f, 0.92f};
const Color kGold{1, 0.82f, 0.25f, 1};
const Color kCrtColour{1, 0.45f, 0.3f, 1};
const Color kBallColour{0.4f, 0.8f, 1, 1};
const Color kDmgColour{1, 0.3f, 0.55f, 1};
const Color kHpColour{0.4f, 1, 0.45f, 1};

Image* Filled(GameObject* g, Color c) {
    Image* img = Paint(g, c, "ui_progress_fill");
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    return img;
}

// Round label, star bar, pause button and the three running totals.
void BuildTopBar(Transform* root, TestGameManager* driver, ComboRewardCtrl* banner) {
    GameObject* bar = Box("TopBar", root, kTop, {0, -100}, {720, 84});
    Paint(bar, kBar, "ui_panel");
    Text* rounds = Label("Rounds", bar->transform(), "", {0, 0.5f}, {90, 0}, {150, 60}, 34);
    auto* progress = rounds->gameObject()->AddComponent<LeveProgressCtrl>();
    progress->textProgress = rounds;
    if (driver) driver->levelProgressCtrl = progress;

    GameObject* starBar = Box("StarBar", bar->transform(), kCentre, {40, 0}, {300, 24});
    Paint(starBar, Color::white(), "ui_progress_bg");
    GameObject* fill = Fill("StarFill", starBar->transform());
    auto* stars = starBar->AddComponent<StarProgress>();
    stars->Progress = Filled(fill, kGold);
    // startProgress gives each star's place as a share of the 300-wide bar, counted from its left
    // end at -150: a share of 0.5 gives x 0. The third star is drawn 18 further left, half its own
    // width, so at a share of 1 it sits at 132 and ends level with the bar at 150.
    for (int i = 0; i < 3; ++i) {
        float x = -150 + 300 * stars->startProgress[size_t(i)];
        GameObject* s = Box("Star" + std::to_string(i + 1), starBar->transform(), kCentre, {x - (i == 2 ? 18 : 0), 0},
                            {36, 36});
        Paint(s, Color::white(), "ui_icon_star");
        s->SetActive(false);
        stars->Star.emplace_back(s);
    }
    GameObject* pause = Box("PauseBtn", bar->transform(), {1, 0.5f}, {-50, 0}, {64, 64});
    Paint(pause, {0.35f, 0.45f, 0.75f, 1}, "ui_button");
    Paint(Box("Icon", pause->transform(), kCentre, {0, 2}, {36, 36}), Color::white(), "ui_icon_pause");

    // The totals the reward icons fly to.
    const char* names[3] = {"CrtTotal", "BallTotal", "DmgTotal"};
    const char* icons[3] = {"ui_icon_crit", "ui_icon_ball", "ui_icon_damage"};
    // The slots stand at x -115, 0 and 115. The order of critical rate, balls and damage ties
    // together the names, the icons, allIconFlyPos and the choice of text at the end, so a change
    // to one needs the same change in the others.
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = Box(names[i], root, kBottom, {-115 + 115 * float(i), 40}, {110, 40});
        Paint(Box("Icon", slot->transform(), {0, 0.5f}, {16, 0}, {34, 34}), Color::white(), icons[i]);
        Text* t = Label("Value", slot->transform(), "+0", {0, 0.5f}, {70, 0}, {80, 40}, 24);
        if (!banner) continue;
        // Critical rate is index 0 here but index 1 in the banner's allIcons, which begins with
        // the hit-point icon, so the two lists are not indexed alike.
        banner->allIconFlyPos.emplace_back(slot->transform()->Find("Icon"));
        (i == 0 ? banner->crtRate : i == 1 ? banner->ball : banner->dmg) = t;
    }
}

// The component sits on the holder and the visible parts on a child, so the display can be
// switched off as a whole while the component's own object stays active.
ComboCtrl* BuildComboCounter(Transform* root) {
    GameObject* holder = Box("Combo", root, kCentre, {215, 200}, {260, 200});
    auto* combo = holder->AddComponent<ComboCtrl>();
    GameObject* display = Box("HitsDisplay", holder->transform(), kCentre, {0, 0}, {260, 200});
    combo->hitsDisplayGameObject = display;
    combo->hitNum = Label("HitNum", display->transform(), "", kCentre, {0, 40}, {260, 90}, 72, kGold);
    combo->hitNum->gameObject()->AddComponent<Outline>()->effectColor = {0.3f, 0.1f, 0, 1};
    SheetLabel("Hits", display->transform(), "key_hits", kCentre, {0, -10}, {260, 36}, 26);
    combo->comboLevelText = Label("Level", display->transform(), "", kCentre, {0, -45}, {260, 36}, 26, kCrtColour);
    GameObject* barBg = Box("Bar", display->transform(), kCentre, {0, -78}, {220, 16});
    Paint(barBg, Color::white(), "ui_progress_bg");
    combo->comboBarFill = Filled(Fill("Fill", barBg->transform()), kBallColour);
    combo->textColors = {kGold, {1, 0.6f, 0.2f, 1}, kDmgColour, {0.8f, 0.4f, 1, 1}};
    for (int i = 1; i <= 3; ++i) combo->ComboLevelAudio.push_back(AudioClip::Load("Sound", "combo_level" + std::to_string(i)));
    const char* praise[3] = {"Nice", "Great", "Perfect"};
    const char* praiseItems[3] = {"key_nice", "key_great", "key_perfect"};
    const char* badges[3] = {"ui_combo_nice", "ui_combo_great", "ui_combo_perfect"};
    // Pointers to the component's own fields let the loop fill nice, great and perfect in turn.
    // The names, texts, pictures and slots all run in that order and have to be kept in step.
    Ref<Image>* slots[3] = {&combo->nice, &combo->great, &combo->perfect};
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Box(praise[i], display->transform(), kCentre, {0, 120}, {240, 72});
        *slots[i] = Paint(b, Color::white(), badges[i]);
        SheetLabel("Text", b->transform(), praiseItems[i], kCentre, {0, 0}, {220, 60}, 40, kGold);
    }
    return combo;
}

// The banner is only partly filled here: BuildTopBar adds its totals and fly targets, and
// BuildBattleScreenUi sets flyingsParent.
ComboRewardCtrl* BuildRewardBanner(Transform* canvas) {
    GameObject* g = Box("RewardBanner", canvas, kCentre, {0, 160}, {520, 170});
    Paint(g, Color::white(), "ui_window_panel");
    auto* banner = g->AddComponent<ComboRewardCtrl>();
    g->AddComponent<AudioSource>();
    banner->popUp = AudioClip::Load("Sound", "reward_pop");
    const char* icons[6] = {"ui_icon_hp", "ui_icon_crit", "ui_icon_ball", "ui_icon_damage", "ui_icon_super", "ui_icon_spell"};
    const char* names[6] = {"IconHp", "IconCrt", "IconBall", "IconAtk", "IconGZ", "IconSpell"};
    // All six icons lie in the same place, so only the index in allIcons tells them apart. The
    // order of the arrays above is therefore a contract: hit points 0, critical rate 1, balls 2,
    // damage 3, super shot 4, spell 5.
    for (int i = 0; i < 6; ++i)
        banner->allIcons.emplace_back(
            Paint(Box(names[i], g->transform(), {0, 0.5f}, {90, 0}, {110, 110}), Color::white(), icons[i]));
    // The text is kept clear of the icon: on a panel reaching from -260 to 260, the icon is
    // centred at -170 and ends at -115, while this label, 340 wide around 60, starts at -110.
    banner->bigText = Label("Amount", g->transform(), "", kCentre, {60, 30}, {340, 80}, 64, kGold);
    banner->smallText = Label("Name", g->transform(), "", kCentre, {60, -40}, {340, 50}, 32);
    return banner;
}

// Needs the banner to exist already, since the component keeps a reference to it. The two advert
// buttons get no press action here; they are only stored in the component's fields.
PotionEffectCtrl* BuildPotionDrinker(Transform* canvas, ComboRewardCtrl* banner) {
    GameObject* g = Box("PotionEffect", canvas, kCentre, {0, 0}, {720, 1280});
    auto* drinker = g->AddComponent<PotionEffectCtrl>();
    drinker->comboRewardCtrl = banner;
    auto icon = [&](const char* name, const char* art) {
        GameObject* i = Box(name, g->transform(), kCentre, {0, -60}, {150, 150});
        Paint(i, Color::white(), art);
        return i;
    };
    drinker->LuckPotionIcon = icon("LuckPotion", "ui_potion_lucky");
    drinker->DamagePotionIcon = icon("DamagePotion", "ui_potion_damage");
    drinker->MagicPotionIcon = icon("MagicPotion", "ui_potion_magic");

    GameObject* panel = Box("AdPotionPanel", g->transform(), kCentre, {0, 0}, {560, 420});
    Paint(panel, Color::white(), "ui_window_panel", true);
    SheetLabel("Text", panel->transform(), "key_adPotionAsk", kCentre, {0, 90}, {520, 120}, 32);
    drinker->cancelAdBtn = SheetButton("CancelAd", panel->transform(), kCentre, {-130, -110}, {200, 80},
                                       {0.5f, 0.5f, 0.55f, 1}, "key_no", 32, nullptr);
    drinker->confirmAdBtn = SheetButton("ConfirmAd", panel->transform(), kCentre, {130, -110}, {220, 80},
                                        {0.3f, 0.7f, 0.35f, 1}, "key_watchAd", 28, nullptr);
    drinker->AdPotionPanel = panel;
    return drinker;
}

// The banner's first child is the banner; its children are the title, then the start image.
void BuildBanners(Transform* canvas) {
    GameObject* root = Fill("BeforeFightingUI", canvas);
    GameObject* banner = Box("Banner", root->transform(), kCentre, {0, 160}, {720, 220});
    Paint(banner, {0, 0, 0, 0.6f});
    // The banners' owner gives the level's number to the title.
    auto* b = root->AddComponent<BeforeFightingUI>();
    auto pop = [](Text* t, int id, float stay) {
        auto* a = t->gameObject()->AddComponent<DoTweenAnimationZarn>();
        a->ID = id;
        a->stay = stay;
        t->gameObject()->AddComponent<Outline>()->effectColor = {0.25f, 0.1f, 0, 1};
    };
    Text* title = Label("Title", banner->transform(), "", kCentre, {0, 0}, {700, 120}, 80, kGold);
    pop(Translate(title, "key_levelNum", b), 0, 1.4f);
    pop(SheetLabel("Start", banner->transform(), "key_fightBanner", kCentre, {0, 0}, {700, 120}, 96, {1, 0.4f, 0.3f, 1}), 1,
        0.1f);
    // The end text hangs from the root rather than the banner, so hiding the banner does not hide
    // it, and the banner keeps just its two children.
    Text* end = SheetLabel("EndText", root->transform(), "key_battleOver", kCentre, {0, 160}, {700, 120}, 80, kGold);
    pop(end, 2, 2.4f);
    b->EndText = end->gameObject();
}

// The hit-point bar under the hit-point text; it only shows, it takes no touch.
Slider* BuildHpBar(Transform* label) {
    GameObject* track = Box("HpBar", label, kBottom, {0, -10}, {200, 14});
    Paint(track, Color::white(), "ui_progress_bg");
    GameObject* fill = Fill("Fill", track->transform());
    // A plain painted image rather than one from Filled, because the slider shows its value by
    // sizing the rectangle in fillRect.
    Paint(fill, kHpColour, "ui_progress_fill");
    auto* bar = track->AddComponent<Slider>();
    bar->interactable = false;
    bar->fillRect = Rt(fill);
    bar->SetValueWithoutNotify(1);
    return bar;
}

// A charge button: its colour under a dark cover, the ready glow, the lock, the charge
// count, and for the super shot its energy bar and text (the spell's energy bar is the
// hero's spell bar, drawn on the same button).
template <class B>
GameObject* BuildChargeButton(const char* name, Transform* root, float x, Color colour, const char* captionItem,
                              const char* art, HeroController* hc) {
    // B is the button's class, and hc may be null. In that case the button still gets its look,
    // sounds and lock, but its count label is linked to nothing and the plus sign above it is not
    // made.
    GameObject* g = Box(name, root, kBottom, {x, 90}, {130, 130});
    // The parts the button takes when it wakes come first: its sound and its press feedback.
    g->AddComponent<AudioSource>();
    g->AddComponent<SkillBtnAnimation>();
    auto* b = g->AddComponent<B>();
    b->source = g->GetComponent<AudioSource>();
    b->btnAnimations = {g->GetComponent<SkillBtnAnimation>()};
    GameObject* glow = Box("Glow", g->transform(), kCentre, {0, 0}, {150, 150});
    Paint(glow, {1, 1, 1, 0.8f}, "ui_glow");
    auto* glowSpine = glow->AddComponent<SkeletonGraphic>();
    glowSpine->skeletonName = "Ui_ReadyGlow";
    b->effect = glow;
    b->glow = glowSpine;
    b->icon = Paint(Fill("Icon", g->transform()), Color::white(), art, true);
    // The burst of a charge gained.
    GameObject* burst = Box("FullEffect", g->transform(), kCentre, {0, 0}, {10, 10});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.6f;
    ps->startLifetime = 0.5f;
    ps->startSize = 0.15f;
    ps->startSpeed = 2;
    ps->startColor = kGold;
    // With no steady emission the burst is the whole effect: 16 particles at time 0, each living
    // 0.5 seconds within a run of 0.6. It neither loops nor starts by itself, so something has to
    // play it.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 16}};
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    b->fullEffect = burst->AddComponent<ParticleEffectPlayer>();
    Image* mask = Filled(Fill("Mask", g->transform()), {0, 0, 0, 0.55f});
    // Filled sets a bar picture and a horizontal fill, so both are replaced after that call; the
    // cover then fills vertically over a disc.
    mask->sprite = "ui_disc";
    mask->fillMethod = Image::FillMethod::Vertical;
    b->fillMask = mask;
    SheetLabel("Text", g->transform(), captionItem, kCentre, {0, 10}, {130, 40}, 24);
    GameObject* bar = Box("EnergyBar", g->transform(), kBottom, {0, 12}, {110, 12});
    Paint(bar, Color::white(), "ui_progress_bg");
    Image* barFill = Filled(Fill("Fill", bar->transform()), kGold);
    Text* energyText = Label("Energy", g->transform(), "", kBottom, {0, 32}, {130, 26}, 18);
    GameObject* count = Box("UseLeft", g->transform(), {1, 1}, {-10, -10}, {40, 40});
    Paint(count, Color::white(), "ui_badge");
    Text* countText = Label("Count", count->transform(), "0", kCentre, {0, 0}, {40, 40}, 24, kGold);
    b->useLeft = count;
    GameObject* lock = Fill("Lock", g->transform());
    Paint(lock, {0.2f, 0.2f, 0.25f, 0.85f});
    Paint(Box("Padlock", lock->transform(), kCentre, {0, 18}, {44, 44}), Color::white(), "ui_icon_lock");
    b->lockText = Label("Text", lock->transform(), "", kCentre, {0, -34}, {128, 50}, 17);
    lock->SetActive(false);
    b->lockIcon = lock;
    // The hero controller has a separate field for each button class, so this has to be if
    // constexpr: a plain if would compile both branches for each B and fail on the fields and
    // types of the other.
    if constexpr (std::is_same_v<B, NewGuoZaiBtn>) {
        b->increase = AudioClip::Load("Sound", "gz_increase");
        b->full = AudioClip::Load("Sound", "gz_full");
        b->energyBar = barFill;
        b->energyText = energyText;
        if (hc) {
            hc->guozaiBtn = b;
            hc->gzLimitText = countText;
            hc->gzEnergyPlusText = Label("EnergyPlus", g->transform(), "", kTop, {0, 24}, {130, 30}, 22, kGold);
        }
    } else {
        b->gainMp = AudioClip::Load("Sound", "mp_gain");
        b->full = AudioClip::Load("Sound", "mp_full");
        b->activeBtn = AudioClip::Load("Sound", "skill_active");
        if (hc) {
            hc->skillBtn = b;
            hc->skillLimitText = countText;
            hc->mpBar = barFill;
            hc->mpBarText = energyText;
            Image* plus = Paint(Box("SpellPlus", g->transform(), kTop, {0, 24}, {30, 30}), Color::white(), "ui_icon_plus");
            plus->SetEnabled(false);
            hc->spellEnergyPlusImage = plus;
        }
    }
    return g;
}

void BuildHints(GameObject* rootObj, Transform* root) {
    auto* hub = rootObj->AddComponent<BattleSceneUI>();
    hub->tips = SheetLabel("Tips", root, "key_recallHint", kBottom, {0, 330}, {640, 50}, 30, kGold)->gameObject();
    hub->superSkillTips = SheetLabel("SuperSkillTips", root, "key_superShotReady", kBottom, {-190, 230}, {300, 40}, 26,
                                     {1, 0.6f, 0.2f, 1})->gameObject();
    hub->superSkillTips->SetActive(false);
    // The developer's volley speed, shown by the screen only in debug mode.
    GameObject* debug = Box("DebugPanel", root, {1, 1}, {-90, -270}, {160, 150});
    Paint(debug, {0.85f, 0.3f, 0.3f, 0.9f}, "ui_button");
    auto* speed = debug->AddComponent<DebugPanel>();
    speed->ballSpeedText = Label("SpeedText", debug->transform(), "", kCentre, {0, 20}, {160, 80}, 22);
    // The press handlers keep a Ref and ask it for the panel on each press, so a press after the
    // panel is gone does nothing; a raw pointer would be left dangling.
    Ref<DebugPanel> panel(speed);
    flow::MakeButton("SpeedUpBtn", debug->transform(), {0.5f, 0}, {40, 30}, {64, 50}, {0.3f, 0.75f, 0.4f, 1}, "+", 30,
                     [panel] {
                         if (DebugPanel* d = panel.get()) d->IncreaseBallSpeed();
                     });
    flow::MakeButton("SpeedDownBtn", debug->transform(), {0.5f, 0}, {-40, 30}, {64, 50}, {0.3f, 0.5f, 0.85f, 1}, "-",
                     30, [panel] {
                         if (DebugPanel* d = panel.get()) d->ReduceBallSpeed();
                     });
    hub->debugPanel = debug;
    // The attack-warning marker: a hidden world template copied over a monster.
    GameObject* warning = GameObject::Create("AttackWarning");
    auto* r = warning->AddComponent<SpriteRenderer>();
    r->sprite = "warning";
    r->size = {0.4f, 0.4f};
    r->color = Color::white();
    r->sortingOrder = 5;
    warning->SetActive(false);
    hub->warning = warning;
}

}  // namespace

// Builds nothing without a canvas, since the interface hangs from it. Each call adds a complete
// new set of objects, so a second call on the same canvas would double the interface.
void BuildBattleScreenUi(const BattleScreenRefs& refs) {
    if (!refs.canvas) return;
    Transform* canvas = refs.canvas->transform();
    if (refs.uiCamera) refs.uiCamera->gameObject()->tag = "UICam";

    // Everything under the root is held clear during the intro and fades in after it.
    GameObject* rootObj = Fill("BattleUI", canvas);
    Transform* root = rootObj->transform();
    // The reward banner and the potion icons sit above the faded interface; the banner's
    // totals live in the top bar, so it is made first and placed above it afterwards.
    ComboRewardCtrl* banner = BuildRewardBanner(canvas);
    BuildTopBar(root, refs.driver, banner);
    ComboCtrl* combo = BuildComboCounter(root);
    if (refs.driver) refs.driver->comboCtrl = combo;

    // Null both when there is no hero and when the hero has no controller. The wiring below tests
    // hc, while the marker under the hero needs only the hero itself.
    HeroController* hc = refs.hero ? refs.hero->GetComponent<HeroController>() : nullptr;
    GameObject* gz = BuildChargeButton<NewGuoZaiBtn>("GZButton", root, -250, {0.85f, 0.35f, 0.2f, 1}, "key_superShot",
                                                     "ui_skill_super", hc);
    GameObject* spell =
        BuildChargeButton<SkillButtonPointerDownTrigger>("SpellButton", root, 250, {0.3f, 0.5f, 0.95f, 1}, "key_spell",
                                                         "ui_skill_spell", hc);

    // The hit points sit under the hero; the shot count and the cancel button beside it.
    Text* hp = Label("HeroHp", root, "", kCentre, {0, -420}, {240, 40}, 28, kHpColour);
    hp->gameObject()->AddComponent<PlayerHpPosInitializer>();
    if (hc) {
        hc->hpBarText = hp;
        // The bar is a child of the label, so it moves along wherever the label is placed.
        hc->hpBar = BuildHpBar(hp->transform());
    }
    if (refs.hero) {
        // An empty point 0.75 below the hero's origin, carrying a tag to be found by. As a child
        // it follows the hero; with an unscaled hero at y -3.3 it lies at y -4.05.
        GameObject* marker = GameObject::Create("PlayerHpInWorld", refs.hero->transform());
        marker->transform()->localPosition = {0, -0.75f, 0};
        marker->tag = "PlayerHpInWorld";
    }
    Text* shots = Label("ShotCount", root, "", kBottom, {120, 230}, {140, 40}, 28);
    shots->gameObject()->AddComponent<FaqiuContext>();
    TestGameManager* driver = refs.driver;
    // The press handler outlives this call, so it holds a Ref it can test. With no driver, or one
    // since destroyed, the button remains but a press does nothing; the same goes while
    // IsCancelBtnLocked is set.
    Ref<TestGameManager> driverRef(driver);
    MakeButton(FaqiuContext::kCancelButtonName, root, kBottom, {0, 230}, {90, 70}, {0.7f, 0.25f, 0.25f, 1}, kCrossSign, 36,
               [driverRef] {
                   if (driverRef && !driverRef->IsCancelBtnLocked) driverRef->cancelBulletsStartNextRound();
               });
    BuildHints(rootObj, root);

    auto* intro = rootObj->AddComponent<GameTimeAllUICtr>();
    intro->GZButton = gz;
    intro->SpellButton = spell;

    // What is added to the canvas after this lies above the banner: the potion icons, the flying
    // icons, the start and end banners, the hurt flash, the purchase windows and, last, the touch
    // blocker.
    banner->transform()->SetAsLastSibling();
    PotionEffectCtrl* drinker = BuildPotionDrinker(canvas, banner);
    // The parent for the flying icons is a sibling of the banner, not a child, so hiding the
    // banner does not hide them.
    banner->flyingsParent = Node("Flyings", canvas)->transform();
    if (refs.upgrades) {
        refs.upgrades->comboRewardCtrl = banner;
        refs.upgrades->potionEffectCtrl = drinker;
    }
    BuildBanners(canvas);

    GameObject* flash = Fill("HurtFlash", canvas);
    auto* effect = flash->AddComponent<FullScreenImageEffect>();
    effect->image = Paint(flash, {1, 0.1f, 0.1f, 0.6f});
    if (hc) hc->warnning = effect;

    // Comes after both skill buttons, as each gets a plus button of its own, and before the
    // blocker, which has to cover the purchase windows too.
    AddChargePurchases(canvas, gz, spell);

    // Swallows every touch until input opens.
    GameObject* blocker = Fill("FullScreenBlockUI", canvas);
    // Fully transparent, yet the final flag makes it catch touches. It must stay the canvas's last
    // child, since a later sibling that takes touches would get them first.
    Paint(blocker, {0, 0, 0, 0}, {}, true);
    intro->FullScreenBlockUI = blocker;
}

}  // namespace qv::scenes
