/*
 * Builds the objects of the advert skill in one call: a launch point with a hidden ball to copy, a
 * button on the right of the given canvas and a confirmation panel. The skill component gets the
 * launch point and the ball, while the button's controller and the panel each get a pointer to the
 * other. The skill's objects stand in the world on their own, and the button and panel hang under
 * the canvas. The panel starts out of sight, its two visible parts switched off.
 */
#include "scenes/battle/ad_skill_builder.h"

#include "battle/skills/ad_skill.h"
#include "levelflow/battle_ui/ad_skill_btn_ctrl.h"
#include "platform/engine/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/sprite_renderer.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {

namespace {
using namespace flow;
using L = BattleLayout;
constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kBall{0.75f, 0.5f, 1, 1};
const Color kDim{0, 0, 0, 0.65f};
const Color kCard{0.14f, 0.12f, 0.22f, 0.98f};
constexpr int kBallDamage = 60;

GameObject* BallTemplate(Transform* parent) {
    GameObject* ball = GameObject::Create("AdSkillBall", parent);
    // On the shots' layer: through monsters in grass and through one another.
    ball->layer = L::kShotLayer;
    // Switched off before the components go on, so the template itself does not act as a ball in
    // play.
    ball->SetActive(false);
    auto* body = ball->AddComponent<Rigidbody2D>();
    // A kinematic body without gravity is not driven by forces, so its motion has to come from
    // code.
    body->bodyType = RigidbodyType2D::Kinematic;
    body->gravityScale = 0;
    body->mass = 1;
    body->freezeRotation = true;
    body->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 0.2f;
    // As a trigger the ball reports overlaps and is not pushed back by what it meets. Its collider
    // is 0.4 across against a drawn size of 0.5, so the picture touches a target slightly before
    // the hit counts.
    circle->isTrigger = true;
    ball->AddComponent<AdSkillBullet>()->damge = kBallDamage;
    auto* look = ball->AddComponent<SpriteRenderer>();
    look->size = {0.5f, 0.5f};
    look->color = kBall;
    look->sortingLayerName = "battle";
    look->sortingOrder = 12;
    return ball;
}
}  // namespace

void BuildAdSkill(Transform* canvas) {
    GameObject* row = GameObject::Create("AdSkill");
    GameObject* start = GameObject::Create("AdSkillStart", row->transform());
    // Below the board's lowest row, under its six columns.
    start->transform()->SetPosition({L::kBoardAnchor.x, L::kHeroPosition.y + 0.9f, 0});
    auto* skill = row->AddComponent<AdSkill>();
    skill->startTran = start->transform();
    skill->adSkillBallPrefab = BallTemplate(row->transform());

    GameObject* root = Box("AdSkillButton", canvas, {1, 0.5f}, {-70, -120}, {110, 130});
    auto* ctrl = root->AddComponent<AdSkillBtnCtrl>();
    // The visible parts go under a child and not on the root, so they can be hidden while the
    // controller's own object stays active.
    GameObject* look = Fill("Look", root->transform());
    Button* b = MakeButton(AdSkillBtnCtrl::kButtonName, look->transform(), kCentre, {0, 10}, {100, 100},
                           {0.5f, 0.35f, 0.85f, 1}, "", 0, nullptr);
    ctrl->btn = b;
    ctrl->icon = Paint(Box("Icon", b->transform(), kCentre, {0, 0}, {70, 70}), Color::white(), "ui_glow");
    ctrl->t_num = Label("Num", look->transform(), "5/5", kCentre, {0, -52}, {110, 32}, 24);
    ctrl->look = look;

    GameObject* panelRoot = Fill("AdSkillPanel", canvas);
    auto* panel = panelRoot->AddComponent<AdSkillPanel>();
    // The mask has to stay the panel's first child: the end of this function finds it again as
    // child 0 to hide it.
    Paint(Fill("Mask", panelRoot->transform()), kDim, {}, true);
    GameObject* card = Box("Card", panelRoot->transform(), kCentre, {0, 0}, {520, 380});
    Paint(card, kCard, {}, true);
    Paint(Box("Balls", card->transform(), kCentre, {0, 80}, {160, 160}), kBall, "ui_glow");
    panel->confirmButton = SheetButton(AdSkillPanel::kConfirmName, card->transform(), kCentre, {0, -110}, {300, 90},
                                       {0.3f, 0.7f, 0.35f, 1}, "key_watchAd", 32, nullptr);
    panel->exitButton = MakeButton(AdSkillPanel::kExitName, card->transform(), {1, 1}, {-36, -36}, {60, 60},
                                   {0.7f, 0.25f, 0.25f, 1}, kCrossSign, 36, nullptr);
    panel->adskilctrl = ctrl;
    ctrl->panel = panel;
    // Only the card and the mask are switched off. The panel's root stays active, and with it the
    // component that has to bring them back.
    card->SetActive(false);
    panelRoot->transform()->GetChild(0)->gameObject()->SetActive(false);
}

}  // namespace qv::scenes
