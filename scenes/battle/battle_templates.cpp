/*
 * Registers named builders with Resources for the battle's small objects and the chapter boards.
 * Each builder is a function that receives a root object and adds sprites, colliders and
 * components to it, so the name is the only link between a template and its users.
 * RegisterBattleTemplates does all the registering and must run before a name is asked for; two
 * helpers cover the effects and the boards, which differ only in a few values.
 */
#include "scenes/battle/battle_templates.h"
#include "scenes/battle/battle_scene.h"

#include <cstdio>

#include "battle/board/grass.h"
#include "battle/board/stub_unit.h"
#include "battle/hero/energy_particle.h"
#include "battle/units/base_unit.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"

namespace qv::scenes {

namespace {

SpriteRenderer* AddSprite(GameObject& g, const std::string& sprite, Vector2 size, Color color, int order,
                          const std::string& layer = "Default") {
    auto* r = g.AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    r->sortingLayerName = layer;
    return r;
}

// A short-lived effect: its picture (fx/<name>) in the battle layer; the colour's alpha fades it.
void RegisterEffect(const std::string& name, float size, Color color) {
    // The picture is drawn white with only the colour's alpha: Hit_a's {1, 0.9, 0.5, 0.8} comes
    // out as white at 0.8. Sorting order 20 puts effects above the grass at 0 and the marks at 6
    // and 7, but below the energy orb at 30.
    Resources::Register(name, [name, size, color](GameObject& root) {
        AddSprite(root, "fx/" + name, {size, size}, {1, 1, 1, color.a}, 20, "battle");
    });
}

// The look of each chapter's board: background, walls and the finish line (the tutorial first).
// The battle scene's walls and line are bare colliders; these pictures lie over them.
void RegisterEnvironment(const std::string& path, const std::string& look) {
    Resources::Register(path, [look](GameObject& root) {
        using L = BattleLayout;
        // The side walls run from the bottom edge to the top wall's outer edge: 5.15 + 5.3 + 0.5
        // gives a height of 10.95, and the centre is -0.075 + 0.25 = 0.175, so they span y -5.3 to
        // 5.65.
        const float t = L::kWallThickness, height = L::kTopWallInnerY - L::kBottomY + t;
        const float centreY = (L::kTopWallInnerY + L::kBottomY) * 0.5f + t * 0.5f;
        GameObject* bg = GameObject::Create("background", root.transform());
        AddSprite(*bg, "board/bg_" + look, {6.6f, 11.6f}, Color::white(), -100);
        for (float side : {-1.f, 1.f}) {
            GameObject* wall = GameObject::Create(side < 0 ? "wallLeft" : "wallRight", root.transform());
            // Half a thickness is added so that the wall's inner face, not its centre, lies on the
            // board's edge: the centre is at 2.545 and the face at 2.295, three cells of 0.765
            // from the middle.
            wall->transform()->SetPosition({side * (L::kWallInnerX + t * 0.5f), centreY, 0});
            AddSprite(*wall, "board/wall_" + look, {t, height}, Color::white(), -90);
        }
        GameObject* top = GameObject::Create("wallTop", root.transform());
        top->transform()->SetPosition({0, L::kTopWallInnerY + t * 0.5f, 0});
        // The extra two thicknesses carry the top wall over both side walls, 5.59 wide in all. Its
        // order of -89 against their -90 settles which picture shows where they overlap in the
        // corners.
        AddSprite(*top, "board/wall_top_" + look, {2 * L::kWallInnerX + 2 * t, t}, Color::white(), -89);
        GameObject* finish = GameObject::Create("finishLine", root.transform());
        finish->transform()->SetPosition({0, L::kFinishY, 0});
        AddSprite(*finish, "board/finish", {2 * L::kWallInnerX, 0.12f}, Color::white(), -80);
    });
}

}  // namespace

void RegisterBattleTemplates() {
    // An empty cell's placeholder: invisible, a trigger that meets the line in front of the hero.
    Resources::Register(kStubMobTemplate, [](GameObject& root) {
        root.AddComponent<StubUnit>();
        auto* box = root.AddComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = true;
    });
    Resources::Register(kGrassTemplate, [](GameObject& root) {
        auto* box = root.AddComponent<BoxCollider2D>();
        // The trigger is a little smaller than the 0.765 cell, leaving 0.065 between neighbours,
        // while the 0.82 picture is larger, so adjoining patches overlap and show no seam.
        box->size = {0.7f, 0.7f};
        box->isTrigger = true;
        GameObject* look = GameObject::Create("patch", root.transform());
        AddSprite(*look, "Grass", {0.82f, 0.82f}, {1, 1, 1, 0.95f}, 0, "battle");
        auto* skel = look->AddComponent<SkeletonAnimation>();
        skel->skeletonName = "Grass";
        skel->AnimationName = "normal";
        skel->loop = true;
        auto* grass = root.AddComponent<Grass>();
        grass->skeletonAnimation = skel;
    });
    Resources::Register(BaseUnit::kWarningTemplate, [](GameObject& root) {
        AddSprite(root, "warning", {0.26f, 0.26f}, Color::white(), 6, "battle");
    });
    Resources::Register("timeEffectPrefab", [](GameObject& root) {
        AddSprite(root, "fx/time_stop", {0.4f, 0.4f}, {1, 1, 1, 0.9f}, 7, "battle");
    });

    RegisterEffect("chuxian", 0.8f, {1, 1, 1, 0.35f});
    RegisterEffect("Hit_a", 0.35f, {1, 0.9f, 0.5f, 0.8f});
    RegisterEffect("Hit_b", 0.35f, {0.7f, 0.7f, 1, 0.8f});
    RegisterEffect("Hit_fangyu", 0.5f, {0.6f, 0.8f, 1, 0.8f});
    RegisterEffect("hit_last", 0.6f, {1, 0.4f, 0.2f, 0.8f});
    RegisterEffect("xiaoshi", 0.7f, {0.9f, 0.9f, 0.9f, 0.5f});
    RegisterEffect("xiaoshi_sheep", 0.7f, {1, 1, 1, 0.6f});
    RegisterEffect("xiaoshi_boss", 1.4f, {0.9f, 0.9f, 0.9f, 0.5f});
    RegisterEffect("Fx_XiShouFaQiu", 0.5f, {0.5f, 0.3f, 0.9f, 0.7f});
    RegisterEffect("fx_dust", 0.5f, {0.6f, 0.5f, 0.4f, 0.5f});
    RegisterEffect("Fx_NengLiang_blast", 0.5f, {1, 0.85f, 0.2f, 0.8f});
    RegisterEffect("Fx_explode", 1.2f, {1, 0.5f, 0.1f, 0.7f});

    Resources::Register("energyPart", [](GameObject& root) {
        AddSprite(root, "fx/energy_orb", {0.2f, 0.2f}, Color::white(), 30, "battle");
        root.AddComponent<EnergyParticle>();
    });

    // A template root is a plain transform; the label sits on a rectangle under it.
    Resources::Register("TextUI", [](GameObject& root) {
        GameObject* label = GameObject::CreateWith<RectTransform>("label", root.transform());
        // The cast holds only because CreateWith gave the label a RectTransform.
        static_cast<RectTransform*>(label->transform())->SetSizeDelta({240, 60});
        auto* t = label->AddComponent<Text>();
        t->fontSize = 25;
        t->alignment = TextAnchor::MiddleCenter;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        t->raycastTarget = false;
    });

    RegisterEnvironment("Environments/Env_Tutorial", "tutorial");
    for (int c = 1; c <= 12; ++c) {
        char path[64], look[8];
        // The number is padded to two digits, so chapter 1 becomes Env_Chapter01 with the picture
        // board/bg_01. Both buffers are reused on each pass; RegisterEnvironment takes strings,
        // and its builder keeps a copy of the look.
        std::snprintf(path, sizeof path, "Environments/Env_Chapter%02d", c);
        std::snprintf(look, sizeof look, "%02d", c);
        RegisterEnvironment(path, look);
    }
}

}  // namespace qv::scenes
