/*
 * Puts the whole battle scene together in code and registers it with the scene manager.
 * Registration sets up the templates first and hands over the build function, which then runs when
 * the scene is loaded. The build goes from the ground up: layers and collision rules, cameras and
 * canvases, the board with its hero and monster templates, the managers on one shared object, and
 * at last the screens. Later steps take pointers to what earlier ones made, so the order of the
 * calls matters.
 */
#include "scenes/battle/battle_scene.h"

#include "battle/board/grid_manager.h"
#include "battle/combos/battle_upgrade.h"
#include "battle/effects/camera_shake_effect.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/hero/hero_spine_animation_controller.h"
#include "battle/input/aim_line_template.h"
#include "battle/shots/bullets_manager.h"
#include "battle/skills/skill_mgr.h"
#include "battle/skills/spell_templates.h"
#include "battle/turn_loop.h"
#include "core/art/part_rig.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "core/heroes/hero_profile.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pool.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sorting_layer.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "scenes/battle/battle_screen_ui.h"
#include "scenes/levelflow/flow_widgets.h"
#include "scenes/battle/battle_templates.h"
#include "scenes/battle/monster_table.h"
#include "scenes/battle/ad_skill_builder.h"
#include "scenes/battle/chest_and_side_bar.h"
#include "scenes/battle/new_enemy_notice.h"
#include "scenes/levelflow/after_battle_builder.h"
#include "scenes/levelflow/end_panels_builder.h"
#include "quests/tutorial/tutorial_step_executer.h"

namespace qv::scenes {

namespace {

using L = BattleLayout;

// The walls and the finish line are drawn by the chapter's environment; these are their colliders.
constexpr Color kWallColor{0.32f, 0.3f, 0.36f, 0};
constexpr Color kFinishColor{0.95f, 0.35f, 0.25f, 0};
// Tied to the cases 0 to 4 of the spell choice below: a further hero needs a higher count here and
// a case there.
constexpr int kBattleHeroCount = 5;

// The playing hero's spell: the profile's chosen hero 0 to 4; any other value selects none.
void SelectHeroSpell(SkillMgr& mgr) {
    GameContext* gc = GameContext::instance.get();
    // Without a game context the value is -1, which falls to the default branch and leaves the
    // spell unselected.
    switch (gc ? gc->userProfiles.curBullet : -1) {
        case 0: mgr.selectSkill1(); break;
        case 1: mgr.selectSkill2(); break;
        case 2: mgr.selectSkill3(); break;
        case 3: mgr.selectSkill4(); break;
        case 4: mgr.selectSkill5(); break;
        default: break;
    }
}

// The position is set after parenting and is a world position, so a child such as the hero's guard
// is placed by board coordinates and not by an offset from its parent.
GameObject* At(const std::string& name, Vector3 pos, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(pos);
    return g;
}

// One size serves both the collider and the sprite, so what is drawn matches what is hit. With
// trigger false the box is solid; with true it only reports what crosses it.
void AddBox(GameObject* g, Vector2 size, bool trigger, Color look, int order = 0) {
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    auto* r = g->AddComponent<SpriteRenderer>();
    r->size = size;
    r->color = look;
    r->sortingOrder = order;
}

// The object is created with a RectTransform in place of the plain transform, which is what makes
// the cast valid.
RectTransform* UiObject(const std::string& name, Transform* parent) {
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

GameObject* MakeCamera(const std::string& name, float depth, CameraClearFlags clear) {
    // The camera stands back at z -10, looking at a board that lies around z 0.
    GameObject* g = At(name, {0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->depth = depth;
    cam->clearFlags = clear;
    return g;
}

// No raycaster is added here: a canvas whose buttons should take touches needs one from the
// caller, as the main canvas gets and the text canvas does not.
Canvas* MakeCanvas(const std::string& name, Camera* cam, int order) {
    RectTransform* rt = UiObject(name, nullptr);
    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5;
    canvas->sortingOrder = order;
    rt->gameObject()->AddComponent<CanvasScaler>();
    return canvas;
}

void BuildBoardEdges() {
    // The side walls run from the bottom line up to the outer face of the top wall, which closes
    // the corners. With an inner top at 5, a bottom at -5 and a thickness of 1, the height is 11
    // and the centre 0.5, so a wall spans -5 to 6.
    const float wallHeight = L::kTopWallInnerY - L::kBottomY + L::kWallThickness;
    const float wallCentreY = (L::kTopWallInnerY + L::kBottomY) * 0.5f + L::kWallThickness * 0.5f;
    const float t = L::kWallThickness;
    // Each side wall is moved outwards by half its thickness, so its inner face lies exactly on
    // the board's inner edge.
    AddBox(At("WallLeft", {-L::kWallInnerX - t * 0.5f, wallCentreY}), {t, wallHeight}, false, kWallColor);
    AddBox(At("WallRight", {L::kWallInnerX + t * 0.5f, wallCentreY}), {t, wallHeight}, false, kWallColor);
    // Two thicknesses are added to the width so that the top wall also covers the side walls.
    AddBox(At("WallTop", {0, L::kTopWallInnerY + t * 0.5f}), {2 * L::kWallInnerX + 2 * t, t}, false, kWallColor);
    // The finish and bottom lines are triggers: they stop nothing, and their tags let other code
    // tell which line was crossed.
    GameObject* finish = At("Finish", {0, L::kFinishY});
    finish->tag = "Finish";
    AddBox(finish, {2 * L::kWallInnerX, 0.06f}, true, kFinishColor, 1);
    GameObject* bottom = At("Bottom", {0, L::kBottomY});
    bottom->tag = "Bottom";
    auto* box = bottom->AddComponent<BoxCollider2D>();
    box->size = {2 * L::kWallInnerX + 2 * t, 0.2f};
    box->isTrigger = true;
}

GameObject* BuildHero() {
    GameObject* hero = At("Hero", L::kHeroPosition);
    auto* hc = hero->AddComponent<HeroController>();
    hc->maxhp = L::kHeroMaxHp;
    // One hidden avatar per hero, named by its skeleton; the hero shows the playing one.
    for (int id = 0; id < kBattleHeroCount; ++id) {
        // One string names the object, the sprite and the skeleton, so all three have to exist
        // under the same key.
        const std::string name = std::string("Spine_hero_") + HeroKey(id);
        GameObject* avatar = GameObject::Create(name, hero->transform());
        auto* r = avatar->AddComponent<SpriteRenderer>();
        r->sprite = name;
        r->size = {1.0f, 1.0f};
        r->sortingOrder = 5;
        avatar->AddComponent<SkeletonAnimation>()->skeletonName = name;
        avatar->AddComponent<HeroSpineAnimationController>();
        avatar->AddComponent<PartRig>();
        avatar->SetActive(false);
        // Avatars are added in the order of their ids, so the index in this list is the hero's id.
        hc->hero_avatars.emplace_back(avatar);
    }
    // The guard line of the one-shot mode, hidden at a loss.
    GameObject* guard = At("fangyu", L::kHeroPosition + Vector3{0, 0.6f, 0}, hero->transform());
    guard->tag = "fangyu";
    auto* guardBox = guard->AddComponent<BoxCollider2D>();
    guardBox->size = {2 * L::kWallInnerX, 0.1f};
    // The guard's collider starts disabled, so the line blocks nothing until it is enabled.
    guardBox->SetEnabled(false);
    // The aim line starts at the hero, where the shots leave.
    AimLineTemplate::Make(hero->transform());
    return hero;
}

// Hidden templates of monster ids 0 to 50, copied onto the board.
std::vector<Ref<GameObject>> BuildMonsterTemplates() {
    GameObject* box = GameObject::Create("MobTemplates");
    // Switching off the parent makes the templates under it inactive without changing their own
    // flags, so a copy placed under an active parent can be live at once.
    box->SetActive(false);
    std::vector<Ref<GameObject>> templates;
    for (const MonsterTemplateData& d : MonsterTemplates()) {
        GameObject* g = GameObject::Create("Mob_" + std::to_string(d.id), box->transform());
        BuildMonster(*g, d);
        // The list keeps the table's order and nothing here sorts it or fills gaps: an index
        // equals a monster id only while the table runs from 0 without a break.
        templates.emplace_back(g);
    }
    return templates;
}

}  // namespace

void BuildBattleScene(Scene&) {
    // Later layers draw over earlier ones, so sprites on "battle", such as the advert skill's
    // balls, come out above those left on "Default".
    SortingLayer::SetLayers({"Default", "battle"});
    // Monsters hiding in grass (layer 8) let the hero's shots (layer 9) through.
    LayerMask::SetLayerName(L::kGrassLayer, "InGrass");
    LayerMask::SetLayerName(L::kShotLayer, "Ball");
    Physics2D::IgnoreLayerCollision(L::kGrassLayer, L::kShotLayer, true);
    // The shots of a volley follow one another on one path and pass through each other.
    Physics2D::IgnoreLayerCollision(L::kShotLayer, L::kShotLayer, true);

    flow::AddTextManager();
    GameObject* mainCam = MakeCamera("Main Camera", 0, CameraClearFlags::SolidColor);
    mainCam->tag = "MainCamera";
    auto* music = mainCam->AddComponent<AudioSource>();
    music->music = true;
    mainCam->AddComponent<CameraShakeEffect>();
    // Drawn after the main camera because of its higher depth, and it clears depth only. Clearing
    // to a colour here would wipe out the board beneath the interface.
    GameObject* uiCamObj = MakeCamera("UI Camera", 1, CameraClearFlags::Depth);
    Camera* uiCam = uiCamObj->GetComponent<Camera>();

    PoolManager::CreatePool(HitEffectManager::kEffectPool);
    PoolManager::CreatePool(HitEffectManager::kTextPool);

    // Its order of 10 against the main canvas's 20 puts the effect texts beneath the buttons and
    // panels.
    Canvas* textCanvas = MakeCanvas("textCanvas", uiCam, 10);
    RectTransform* heal = UiObject("HealPoint", textCanvas->transform());
    heal->SetAnchoredPosition({0, -460});
    Canvas* ui = MakeCanvas("Canvas", uiCam, 20);
    ui->gameObject()->AddComponent<GraphicRaycaster>();
    RectTransform* label = UiObject("LevelDisplay", ui->transform());
    // Anchors and pivot all sit at the top centre, so the label hangs from the screen's upper
    // edge: with y at -6 and a height of 56 it covers 6 to 62 units below it.
    label->SetAnchors({0.5f, 1}, {0.5f, 1});
    label->SetPivot({0.5f, 1});
    label->SetSizeDelta({300, 56});
    label->SetAnchoredPosition({0, -6});
    auto* levelText = label->gameObject()->AddComponent<Text>();
    levelText->fontSize = 36;
    levelText->alignment = TextAnchor::MiddleCenter;
    // The label is only read, so it must not catch touches meant for something under it.
    levelText->raycastTarget = false;

    BuildBoardEdges();
    GameObject* hero = BuildHero();
    GameObject* anchor = At("BoardAnchor", L::kBoardAnchor);
    GameObject* panel = At("SuperShotPanel", L::kSuperShotPanel);
    auto templates = BuildMonsterTemplates();

    GameObject* sound = GameObject::Create("SoundManager");
    sound->AddComponent<SoundManager>()->hero = hero->transform();

    GameObject* gm = GameObject::Create("GameManager");
    auto* fx = gm->AddComponent<HitEffectManager>();
    fx->healTran = heal;
    fx->canvas = static_cast<RectTransform*>(textCanvas->transform());
    fx->uiCamera = uiCam;
    auto* grid = gm->AddComponent<GridManager>();
    grid->borderAnchor = anchor->transform();
    // The templates are moved out of the local list, which must not be used after this line.
    grid->iconMobPrefabs = std::move(templates);
    grid->StubMob = Resources::Load(kStubMobTemplate);
    grid->grassPrefab = Resources::Load(kGrassTemplate);
    grid->gzpaneltran = panel->transform();
    gm->AddComponent<BulletsManager>();
    // The hero's spell is picked once, from the profile as it stands while the scene is built.
    SelectHeroSpell(*SpellTemplates::AddSkillMgr(*gm));
    auto* upgrades = gm->AddComponent<BattleUpgrade>();
    upgrades->currentCrtRate = L::kStartCriticalRate;
    auto* driver = gm->AddComponent<TestGameManager>();
    driver->levelDisplay = levelText;

    // The battle screen: intro, banners, indicators, combo counter, reward banner, potions.
    BuildBattleScreenUi({ui, uiCam, hero, driver, upgrades});

    // Siblings on a canvas draw in the order they are created, so the order of these calls decides
    // which screen covers which.
    BuildNewEnemyNotice(ui->transform());
    BuildChestAndSideBar(ui->transform(), uiCam);
    BuildAdSkill(ui->transform());
    AddEndPanels(ui->transform());
    WinLosePaneCallBack* win = nullptr;
    // Inactive panels are searched too, since end panels may be hidden at this point. A panel with
    // any ID other than the win one is taken as the lose panel, and if several match, the last one
    // stays. Without a win panel the celebration below gets null.
    for (WinLosePaneCallBack* p : ui->gameObject()->GetComponentsInChildren<WinLosePaneCallBack>(true)) {
        (p->PanelID == WinLosePaneCallBack::kWinPanel ? driver->winPanel : driver->losePanel) = p->gameObject();
        if (p->PanelID == WinLosePaneCallBack::kWinPanel) win = p;
    }
    // Above the end panels: the celebration, the revive window and the pause panel.
    AddWinCelebration(ui->transform(), win);
    AddReviveLocation(ui->transform());
    BattlePausePanel* pause = AddPausePanel(ui->transform());
    // The button is looked up by name among the objects built above. If it is not found, the pause
    // panel is still there but gets no button here.
    if (GameObject* button = GameObject::Find("PauseBtn")) MakePauseButton(button->transform(), pause);

    // The tutorial's own canvas, over the battle screen; its guide never catches a touch.
    GameObject* tutorial = GameObject::CreateWith<RectTransform>("CanvasTutorial");
    tutorial->AddComponent<Canvas>()->sortingOrder = 10;
    tutorial->AddComponent<CanvasScaler>();
    // The field defaults to the main menu and has to be changed before the component's Start,
    // which reads it to decide whether a battle chapter is due. Left as it was, Update would run
    // the menu guide here.
    tutorial->AddComponent<TutorialStepExecuter>()->m_GameScene = TutorialManager::Scene::Battle;
}

void RegisterBattleScene() {
    RegisterBattleTemplates();
    RegisterMonsterParts();
    RegisterReviveTemplate();
    SpellTemplates::Register();
    // The result is dropped on purpose: the call is there to have the table read now and not at
    // the first battle.
    MonsterTemplates();  // read at start-up, logged there when it is broken
    SceneManager::Register(L::kSceneIndex, L::kSceneName, BuildBattleScene);
}

}  // namespace qv::scenes
