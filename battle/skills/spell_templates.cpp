/*
 * Turns a fixed table of spell designs into object templates, each registered under a path as a
 * function that fills an empty root object. Register must run before SkillMgr::Start loads those
 * paths. AddSkillMgr copies the same table's paths into a new SkillMgr, so table order decides
 * which hero gets which spell. Small effect pictures and the sheep are registered the same way.
 */
#include "battle/skills/spell_templates.h"

#include "battle/abilities/ability_assets.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/skills/simple_skill.h"
#include "battle/skills/skill_area_trigger.h"
#include "battle/skills/skill_effect_player.h"
#include "battle/skills/skill_mgr.h"
#include "battle/units/spine_animation_controller.h"
#include "core/art/part_rig.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {

const std::string kBattleLayer = "battle";

SpriteRenderer* AddLook(GameObject& g, Vector2 size, Color color, int order) {
    auto* r = g.AddComponent<SpriteRenderer>();
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    r->sortingLayerName = kBattleLayer;
    return r;
}

// Wires one spell by hand: the SimpleSkill on the root, a child that plays the particles and a
// child that marks the target area.
void BuildSpell(GameObject& root, const SpellDesign& d, Color tint) {
    auto* skill = root.AddComponent<SimpleSkill>();
    skill->skillName = d.skillName;
    skill->range = d.range;
    skill->hitTimestamps = d.hitTimestamps;
    // The skill name is also an asset key: "fire" gives the clip "spell_fire" here and the picture
    // "fx/spell_fire" below, so renaming a spell means renaming both assets.
    skill->skillAudio = AudioClip::Load("Battle", std::string("spell_") + d.skillName);
    // A patch that is not found is left out, and the spell is then built without a default patch.
    if (auto patch = AbilityAssets::Get(d.patch)) skill->DefaultPatches.push_back(patch);

    GameObject* effect = GameObject::Create("Effect", root.transform());
    auto* ps = effect->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = d.effectLength;
    ps->startLifetime = 0.4f;
    ps->rateOverTime = 40;
    // The range is the side of a square, so half of it as a radius makes the particles reach the
    // edges: 2.2 gives 1.1.
    ps->shapeRadius = d.range * 0.5f;
    ps->startColor = tint;
    ps->sortingLayerName = kBattleLayer;
    effect->AddComponent<ParticleEffectPlayer>();
    skill->mainEffect = effect->AddComponent<SkillEffectPlayerParticle>();

    // The target area: a unit square scaled to the spell's range, hidden until aimed.
    GameObject* area = GameObject::Create(SimpleSkill::kAreaName, root.transform());
    auto* box = area->AddComponent<BoxCollider2D>();
    box->size = {1, 1};
    box->isTrigger = true;
    auto* trigger = area->AddComponent<SkillAreaTrigger>();
    trigger->render = AddLook(*area, {1, 1}, {1, 1, 1, 0.8f}, 5);
    trigger->render->sprite = std::string("fx/spell_") + d.skillName;
    // The renderer is off in addition to the object, so activating the area alone does not draw
    // it.
    trigger->render->SetEnabled(false);
    area->SetActive(false);
}

// A path without a slash is used whole, because npos + 1 wraps to 0: "Fx_Burning" gives
// "fx/Fx_Burning", while "Effects/LightningBody" gives "fx/LightningBody".
void RegisterEffect(const std::string& path, float size, Color color) {
    // The picture is fx/<last part of the path>; the colour's alpha fades it.
    const std::string art = "fx/" + path.substr(path.find_last_of('/') + 1);
    // Captured by value, since the builder outlives this call and its arguments.
    Resources::Register(path, [size, color, art](GameObject& root) {
        AddLook(root, {size, size}, {1, 1, 1, color.a}, 21)->sprite = art;
    });
}

}  // namespace

const std::vector<SpellDesign>& SpellTemplates::Spells() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<SpellDesign> spells = {
        {"Skills/ArcaneSpell", "arcane", 1.9f, {0.2f, 0.5f, 0.8f}, "arcaneHalf", 1.0f},
        {"Skills/FireSpell", "fire", 2.2f, {0.3f, 0.7f}, "fireBurn", 0.9f},
        {"Skills/LightningSpell", "lightning", 1.6f, {0.1f, 0.25f, 0.4f, 0.55f, 0.7f}, "lightningStun", 0.9f},
        {"Skills/HanbingSpell", "ice", 2.0f, {0.5f}, "iceFreeze", 0.7f},
        {"Skills/StormSpell", "storm", 2.5f, {0.2f, 0.45f, 0.7f, 0.95f}, "stormGust", 1.2f},
    };
    return spells;
}

void SpellTemplates::Register() {
    // Matched to the spells by index, so a spell added to the table needs a tint here too.
    static const Color kTints[5] = {
        {0.54f, 0.17f, 0.88f, 1}, {1, 0.45f, 0.1f, 1}, {0.4f, 0.7f, 1, 1}, {0.6f, 0.9f, 1, 1}, {0.5f, 1, 0.7f, 1}};
    const auto& spells = Spells();
    for (size_t i = 0; i < spells.size(); ++i) {
        const SpellDesign d = spells[i];
        const Color tint = kTints[i];
        Resources::Register(d.path, [d, tint](GameObject& root) { BuildSpell(root, d, tint); });
    }
    RegisterEffect("Fx_Burning", 0.5f, {1, 0.5f, 0.1f, 0.7f});
    RegisterEffect("Fx_Frozen", 0.6f, {0.6f, 0.9f, 1, 0.6f});
    RegisterEffect("Fx_LightningStrike", 0.3f, {0.8f, 0.9f, 1, 0.9f});
    RegisterEffect("Fx_Storm", 0.8f, {0.6f, 1, 0.8f, 0.6f});
    RegisterEffect("Fx_Poof", 0.7f, {1, 1, 1, 0.6f});
    RegisterEffect("Fx_Shield", 0.7f, {0.7f, 0.7f, 1, 0.5f});
    RegisterEffect("Fx_Heal", 0.6f, {0.4f, 1, 0.4f, 0.6f});
    RegisterEffect("Effects/LightningBody", 0.6f, {0.7f, 0.85f, 1, 0.8f});
    // The sheep that a monster turns into: its own animation driver on the sheep skeleton.
    Resources::Register("Monsters/Sheep", [](GameObject& root) {
        AddLook(root, {0.72f, 0.72f}, Color::white(), 3)->sprite = "Mob_sheep";
        auto* skel = root.AddComponent<SkeletonAnimation>();
        skel->skeletonName = "Mob_sheep";
        root.AddComponent<PartRig>();
        auto* anim = root.AddComponent<SpineAnimationController>();
        anim->skeletonAnimation = skel;
    });
}

SkillMgr* SpellTemplates::AddSkillMgr(GameObject& host) {
    auto* mgr = host.AddComponent<SkillMgr>();
    std::string* paths[] = {&mgr->skillPrefab1, &mgr->skillPrefab2, &mgr->skillPrefab3, &mgr->skillPrefab4,
                            &mgr->skillPrefab5};
    const auto& spells = Spells();
    // The bound of 5 protects the paths array if the table grows; with fewer spells the remaining
    // paths keep their old values.
    for (size_t i = 0; i < spells.size() && i < 5; ++i) *paths[i] = spells[i].path;
    return mgr;
}
