/*
 * Builds a hidden card for presenting a monster and hands its picture, texts and sprite names to a
 * NewEnemyTipsCtr. The texts and picture are left empty here, to be filled once a monster is
 * chosen. The sprite names come from the shared monster table, so building the card reads that
 * table if nothing has done so before.
 */
#include "scenes/battle/new_enemy_notice.h"

#include "levelflow/battle_ui/new_enemy_tips_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/battle/monster_table.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {

namespace {
using namespace flow;
constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kDim{0, 0, 0, 0.65f};
const Color kCard{0.14f, 0.12f, 0.22f, 0.98f};
const Color kFrame{0.3f, 0.26f, 0.45f, 1};
const Color kGold{1, 0.82f, 0.25f, 1};
const Color kAttack{1, 0.45f, 0.35f, 1};
const Color kHealth{0.45f, 1, 0.5f, 1};
}  // namespace

void BuildNewEnemyNotice(Transform* canvas) {
    GameObject* root = Fill("NewEnemyTips", canvas);
    auto* ctrl = root->AddComponent<NewEnemyTipsCtr>();
    // The panel swallows the touches under the card.
    Paint(Fill(NewEnemyTipsCtr::kPanelName, root->transform()), kDim, {}, true);
    GameObject* card = Box(NewEnemyTipsCtr::kCardName, root->transform(), kCentre, {0, 40}, {600, 760});
    Paint(card, kCard, {}, true);
    Transform* c = card->transform();
    // The frame is made before the picture so that it lies behind it; 260 against 220 leaves a
    // border of 20 on each side.
    Paint(Box("PictureFrame", c, kCentre, {0, 200}, {260, 260}), kFrame);
    ctrl->EnemyNickIcon = Paint(Box("Picture", c, kCentre, {0, 200}, {220, 220}), Color::white());
    ctrl->EnemyText.enemyName = Label("Name", c, "", kCentre, {0, 30}, {560, 60}, 36, kGold);
    ctrl->EnemyText.enemyDesc = Label("Desc", c, "", kCentre, {0, -80}, {540, 150}, 26);
    ctrl->EnemyText.enemyAttlevel = Label("Attack", c, "", kCentre, {-140, -190}, {240, 44}, 24, kAttack);
    ctrl->EnemyText.enemyHplevel = Label("Health", c, "", kCentre, {140, -190}, {240, 44}, 24, kHealth);
    Paint(Box("AttackIcon", c, kCentre, {-270, -190}, {24, 24}), kAttack);
    Paint(Box("HealthIcon", c, kCentre, {10, -190}, {24, 24}), kHealth);
    // The button gets no text of its own. A separate label is laid over its full size so that the
    // controller can keep a pointer to it.
    Button* confirm = MakeButton(NewEnemyTipsCtr::kConfirmName, c, kCentre, {0, -300}, {260, 90},
                                 {0.3f, 0.7f, 0.35f, 1}, "", 0, nullptr);
    ctrl->confirmText = Label("Text", confirm->transform(), "", kCentre, {0, 0}, {260, 90}, 34);
    // Pushed in id order, so the index into sprites is the monster id. The fallback to Mob_<id> is
    // the same as in BuildMonster and has to stay so for the card to show the monster's own art.
    for (int id = 0; id < kMonsterTemplateCount; ++id) {
        const MonsterTemplateData& d = MonsterTemplates()[size_t(id)];
        ctrl->sprites.push_back(d.sprite.empty() ? "Mob_" + std::to_string(id) : d.sprite);
    }
    // Found again when the card starts; hidden until then.
    root->transform()->Find(NewEnemyTipsCtr::kPanelName)->gameObject()->SetActive(false);
    card->SetActive(false);
}

}  // namespace qv::scenes
