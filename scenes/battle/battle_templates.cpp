#include "scenes/battle/battle_templates.h"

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

// A short-lived effect: a tinted flash in the battle layer.
void RegisterEffect(const std::string& name, float size, Color color) {
    Resources::Register(name, [name, size, color](GameObject& root) {
        AddSprite(root, "", {size, size}, color, 20, "battle");
    });
}

// Background colours of the chapter environments (the tutorial first).
constexpr Color kEnvColors[13] = {
    {0.16f, 0.22f, 0.18f, 1}, {0.18f, 0.26f, 0.16f, 1}, {0.22f, 0.2f, 0.14f, 1}, {0.16f, 0.2f, 0.28f, 1},
    {0.24f, 0.16f, 0.16f, 1}, {0.14f, 0.22f, 0.24f, 1}, {0.2f, 0.16f, 0.26f, 1},  {0.22f, 0.22f, 0.22f, 1},
    {0.26f, 0.18f, 0.12f, 1}, {0.12f, 0.18f, 0.26f, 1}, {0.2f, 0.24f, 0.14f, 1},  {0.16f, 0.12f, 0.2f, 1},
    {0.24f, 0.24f, 0.28f, 1}};

void RegisterEnvironment(const std::string& path, Color color) {
    Resources::Register(path, [color](GameObject& root) {
        GameObject* bg = GameObject::Create("background", root.transform());
        AddSprite(*bg, "", {6.6f, 11.6f}, color, -100);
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
        box->size = {0.7f, 0.7f};
        box->isTrigger = true;
        GameObject* look = GameObject::Create("patch", root.transform());
        AddSprite(*look, "Grass", {0.76f, 0.76f}, {0.35f, 0.7f, 0.3f, 0.85f}, 0, "battle");
        auto* skel = look->AddComponent<SkeletonAnimation>();
        skel->skeletonName = "Grass";
        skel->AnimationName = "normal";
        skel->loop = true;
        auto* grass = root.AddComponent<Grass>();
        grass->skeletonAnimation = skel;
    });
    Resources::Register(BaseUnit::kWarningTemplate, [](GameObject& root) {
        AddSprite(root, "", {0.22f, 0.22f}, {1, 0.2f, 0.1f, 0.95f}, 6, "battle");
    });
    Resources::Register("timeEffectPrefab", [](GameObject& root) {
        AddSprite(root, "", {0.3f, 0.3f}, {0.5f, 0.8f, 1, 0.8f}, 7, "battle");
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
        AddSprite(root, "", {0.15f, 0.15f}, {1, 0.85f, 0.2f, 1}, 30, "battle");
        root.AddComponent<EnergyParticle>();
    });

    // A template root is a plain transform; the label sits on a rectangle under it.
    Resources::Register("TextUI", [](GameObject& root) {
        GameObject* label = GameObject::CreateWith<RectTransform>("label", root.transform());
        static_cast<RectTransform*>(label->transform())->SetSizeDelta({240, 60});
        auto* t = label->AddComponent<Text>();
        t->fontSize = 25;
        t->alignment = TextAnchor::MiddleCenter;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        t->raycastTarget = false;
    });

    RegisterEnvironment("Environments/Env_Tutorial", kEnvColors[0]);
    for (int c = 1; c <= 12; ++c) {
        char path[64];
        std::snprintf(path, sizeof path, "Environments/Env_Chapter%02d", c);
        RegisterEnvironment(path, kEnvColors[c]);
    }
}

}  // namespace qv::scenes
