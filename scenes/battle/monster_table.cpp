/*
 * Turns designer data into monster template objects. Text from the table file is parsed into a
 * vector indexed by monster id, with gaps filled so that each id has an entry, and that vector is
 * read once and shared. BuildMonster then takes one entry and assembles an object from it: the
 * collider, a behaviour component picked by the entry's kind, the values and parts that kind
 * needs, the visual child and a health bar. Shooting kinds load the shot template by name, so
 * RegisterMonsterParts has to register it before they are built.
 */
#include "scenes/battle/monster_table.h"

#include "core/art/part_rig.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "battle/abilities/ability_assets.h"
#include "battle/skills/mob_skill.h"
#include "battle/units/base_boss_unit.h"
#include "battle/units/big_normal_unit.h"
#include "battle/units/caster_units.h"
#include "battle/units/charge_unit.h"
#include "battle/units/coin_carrier.h"
#include "battle/units/explode_unit.h"
#include "battle/units/fenlie_unit.h"
#include "battle/units/hp_bar.h"
#include "battle/units/mud_unit.h"
#include "battle/units/obstacle_unit.h"
#include "battle/units/po_fa_dun_ctrl.h"
#include "battle/units/ranger_unit.h"
#include "battle/units/sample2.h"
#include "battle/units/shield_unit.h"
#include "battle/units/two_life_unit.h"
#include "battle/units/spine_animation_controller.h"
#include "battle/units/sprite_slider.h"
#include "battle/units/time_unit.h"
#include "battle/units/treasure_chest_boss_unit.h"
#include "battle/units/treasure_chest_unit.h"
#include "battle/units/wander_unit.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/host/settings.h"
#include "platform/json/json.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/sprite_renderer.h"

namespace qv::scenes {

namespace {

using UnitMaker = std::function<BaseUnit*(GameObject&)>;
// Wraps AddComponent<T> in a common signature so that different classes fit in one map. T must
// derive from BaseUnit for the returned pointer to convert.
template <class T> UnitMaker Make() {
    return [](GameObject& g) -> BaseUnit* { return g.AddComponent<T>(); };
}

// The behaviour class of each kind. A kind not listed takes the base behaviour (a boss's
// when the entry is a boss) with its template's stats.
const std::map<std::string, UnitMaker>& Kinds() {
    // Built on the first call and kept for the life of the process. The keys are matched exactly,
    // including case, against the entry's kind, so renaming one here also means changing the data.
    static const std::map<std::string, UnitMaker> kinds = {
        {"Sample2", Make<Sample2>()},
        {"BrickUnit", Make<BrickUnit>()},
        {"Blackhole", Make<Blackhole>()},
        {"TimeUnit", Make<TimeUnit>()},
        {"TreasureChestUnit", Make<TreasureChestUnit>()},
        {"ExplodeUnit", Make<ExplodeUnit>()},
        {"WanderUnit", Make<WanderUnit>()},
        {"ChargeUnit", Make<ChargeUnit>()},
        {"RangerUnit", Make<RangerUnit>()},
        {"FenlieUnit", Make<FenlieUnit>()},
        {"TwoLifeUnit", Make<TwoLifeUnit>()},
        {"MudUnit", Make<MudUnit>()},
        {"ShieldUnit", Make<ShieldUnit>()},
        {"MagicianUnit", Make<MagicianUnit>()},
        {"BigNormalUnit", Make<BigNormalUnit>()},
        {"TreasureChestBossUnit", Make<TreasureChestBossUnit>()},
        {"ChargeBossUnit", Make<ChargeBossUnit>()},
        {"RangeBossUnit", Make<RangeBossUnit>()},
        {"RangerBossNewUnit", Make<RangerBossNewUnit>()},
        {"SummonBossUnit", Make<SummonBossUnit>()},
        {"MagicianBossUnit", Make<MagicianBossUnit>()},
    };
    return kinds;
}

constexpr Color kShieldLook{0.45f, 0.6f, 1, 0.45f};
constexpr Color kShotLook{0.7f, 0.25f, 0.9f, 1};
constexpr float kShieldDepth = 0.14f;  // the absorber's height, in front of (below) the monster

constexpr Color kBarBack{0.12f, 0.12f, 0.12f, 0.9f};
constexpr Color kBarFill{0.86f, 0.16f, 0.16f, 1};
constexpr float kBarWidth = 0.7f, kBarHeight = 0.08f;

// Sets only the id and name and leaves the rest at the struct's defaults: kind Sample2, 20 hit
// points, damage 5. The empty sprite and skeleton names later resolve to Mob_<id>.
MonsterTemplateData PlainMonster(int id) {
    MonsterTemplateData d;
    d.id = id;
    d.name = "Monster " + std::to_string(id);
    return d;
}

// Shared by the three shooting classes, which each hold a ShooterParts member. The bullet is
// looked up under the same constant that RegisterMonsterParts registers.
void SetShooter(ShooterParts& s, const MonsterTemplateData& d) {
    s.shootRange = d.shootRange;
    s.shootCoolDown = d.shootCoolDown;
    s.bulletPrefab = Resources::Load(kMobBulletTemplate);
    s.shootSound = AudioClip::Load("Battle/mob_shoot");
}

// Uses the entry's coolDown, which is separate from the shootCoolDown that shooters take.
void SetCaster(CastCounter& c, const MonsterTemplateData& d) {
    c.coolDown = d.coolDown;
    c.skillSound = AudioClip::Load("Battle/mob_skill");
}

// The kind's own values, from the entry.
void SetKindValues(BaseUnit* unit, const MonsterTemplateData& d) {
    // The first cast that succeeds wins and the rest are skipped, so a class derived from another
    // one listed here must be tested before its base. A unit that matches no branch keeps its own
    // values.
    if (auto* u = dynamic_cast<ChargeUnit*>(unit)) {
        u->chargeRange = d.chargeRange;
        u->chargeSpeed = d.chargeSpeed;
        u->chargeSound = AudioClip::Load("Battle/mob_charge");
    } else if (auto* b = dynamic_cast<ChargeBossUnit*>(unit)) {
        b->chargeRange = d.chargeRange;
        b->chargeSpeed = d.chargeSpeed;
        b->chargeSound = AudioClip::Load("Battle/mob_charge");
    } else if (auto* r = dynamic_cast<RangerUnit*>(unit)) {
        SetShooter(r->shooter, d);
    } else if (auto* rb = dynamic_cast<RangeBossUnit*>(unit)) {
        SetShooter(rb->shooter, d);
    } else if (auto* rn = dynamic_cast<RangerBossNewUnit*>(unit)) {
        SetShooter(rn->shooter, d);
    } else if (auto* m = dynamic_cast<MagicianUnit*>(unit)) {
        SetCaster(m->caster, d);
    } else if (auto* sb = dynamic_cast<SummonBossUnit*>(unit)) {
        SetCaster(sb->caster, d);
    } else if (auto* mb = dynamic_cast<MagicianBossUnit*>(unit)) {
        SetCaster(mb->caster, d);
    } else if (auto* bomb = dynamic_cast<ExplodeUnit*>(unit)) {
        // Kept apart from the general damage value, which BuildMonster sets on every unit.
        bomb->explodeDamage = d.explodeDamage;
        bomb->blasteffect = d.blasteffect;
    }
}

// Puts the skill on a child object of its own. A patch name for which AbilityAssets gives nothing
// is skipped without a log line, so a misspelt name shows up only as a weaker or missing effect.
void AddMobSkill(GameObject& root, const MonsterTemplateData& d) {
    GameObject* host = GameObject::Create("mobSkill", root.transform());
    auto* skill = host->AddComponent<MobSkill>();
    skill->skillName = "mob";
    skill->range = d.skillRange;
    for (const std::string& name : d.skillPatches)
        if (auto patch = AbilityAssets::Get(name)) skill->DefaultPatches.push_back(patch);
}

// The absorber in front of the monster, as wide as it, tagged for the shots.
void AddMagicShield(GameObject& root, const MonsterTemplateData& d, BaseUnit* owner) {
    auto* ctrl = root.AddComponent<PoFaDunCtrl>();
    ctrl->owner = owner;
    GameObject* absorber = GameObject::Create("MagicShield", root.transform());
    absorber->tag = PoFaDunCtrl::kAbsorberTag;
    // Half the sum of both heights makes the edges meet without overlap. With a collider 0.9 high
    // the centre is at -(0.9 + 0.14) / 2 = -0.52, so the absorber's top edge is at -0.45, exactly
    // the monster's lower edge.
    absorber->transform()->localPosition = {0, -(d.colliderHeight + kShieldDepth) * 0.5f, 0};
    auto* box = absorber->AddComponent<BoxCollider2D>();
    box->size = {d.colliderWidth, kShieldDepth};
    box->isTrigger = true;
    // The picture is a sibling of the collider rather than a part of it, so the controller holds
    // the two separately. Both use the same position and size and must be changed together.
    GameObject* look = GameObject::Create("ShieldLook", root.transform());
    look->transform()->localPosition = absorber->transform()->localPosition;
    auto* r = look->AddComponent<SpriteRenderer>();
    r->size = {d.colliderWidth, kShieldDepth};
    r->color = kShieldLook;
    r->sortingOrder = 2;
    ctrl->colliderObj = absorber;
    ctrl->particleObj = look;
}

// Needs the finished unit, because the shield records it as its owner. An unknown name is logged
// and skipped, and the monster is still built. A name listed twice adds its part twice.
void AddExtras(GameObject& root, const MonsterTemplateData& d, BaseUnit* unit) {
    for (const std::string& extra : d.extras) {
        if (extra == "CoinCarrier") root.AddComponent<CoinCarrier>();
        else if (extra == "PoFaDunCtrl") AddMagicShield(root, d, unit);
        else Log::Error("monster Mob_" + std::to_string(d.id) + ": unknown part " + extra);
    }
}

// The top argument is an offset in the root's local space, so the bar's height and size grow with
// the monster's scale.
void AddHealthBar(GameObject& root, float top) {
    GameObject* bar = GameObject::Create("HPBar", root.transform());
    bar->transform()->localPosition = {0, top, 0};
    auto* hp = bar->AddComponent<HPBar>();
    GameObject* sliderObj = GameObject::Create("Slider", bar->transform());
    auto* slider = sliderObj->AddComponent<SpriteSlider>();
    GameObject* back = GameObject::Create("Back", sliderObj->transform());
    auto* br = back->AddComponent<SpriteRenderer>();
    br->size = {kBarWidth, kBarHeight};
    br->color = kBarBack;
    br->sortingOrder = 3;
    GameObject* fill = GameObject::Create("Fill", sliderObj->transform());
    auto* fr = fill->AddComponent<SpriteRenderer>();
    fr->size = {kBarWidth, kBarHeight};
    fr->color = kBarFill;
    fr->sortingOrder = 4;
    // Only the fill is handed to the slider; the back has the same size and stays behind as the
    // full-width track. Sorting order 4 against 3 keeps the fill in front.
    slider->SetFill(fill->transform());
    hp->SetSlider(slider);
}

}  // namespace

std::string MonsterTablePath() { return Settings::DataRoot() + "/monsters/monsters.json"; }

// The result has exactly kMonsterTemplateCount entries whatever the text holds, and the entry at
// index i has id i. Callers rely on this to index by id without searching.
std::vector<MonsterTemplateData> ParseMonsterTable(const std::string& text, const std::string& origin) {
    std::vector<MonsterTemplateData> byId(kMonsterTemplateCount);
    std::vector<bool> seen(kMonsterTemplateCount, false);
    MonsterTable table;
    if (auto st = json::FromJson(text, table); !st) {
        Log::Error("monster table " + origin + " does not read: " + st.error());
        // A failed read may have filled part of the list. Dropping it means that a broken file
        // gives plain monsters throughout instead of a mix of read and replaced ones.
        table.monsters.clear();
    }
    for (const MonsterTemplateData& m : table.monsters) {
        // Must come before the id is used as an index. It also catches an entry whose id is still
        // the default -1; the highest id accepted is 50.
        if (m.id < 0 || m.id >= kMonsterTemplateCount) {
            Log::Error("monster table " + origin + ": id " + std::to_string(m.id) + " is outside 0.." +
                       std::to_string(kMonsterTemplateCount - 1));
            continue;
        }
        // If id 7 appears twice, the second entry is logged and all its values are ignored;
        // nothing is merged into the first.
        if (seen[size_t(m.id)]) {
            Log::Error("monster table " + origin + ": id " + std::to_string(m.id) + " is listed twice; the first stays");
            continue;
        }
        seen[size_t(m.id)] = true;
        byId[size_t(m.id)] = m;
    }
    // Runs after the whole list is read, since entries may come in any order. After a failed read
    // it logs and fills all 51 ids.
    for (int id = 0; id < kMonsterTemplateCount; ++id)
        if (!seen[size_t(id)]) {
            Log::Error("monster table " + origin + ": no entry for id " + std::to_string(id) + "; a plain monster stands in");
            byId[size_t(id)] = PlainMonster(id);
        }
    return byId;
}

std::vector<MonsterTemplateData> LoadMonsterTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("monster table " + path + " cannot be read");
        // An unreadable file goes through the parser as an empty object, so the same filling step
        // supplies the plain monsters and callers still get a full table.
        return ParseMonsterTable("{}", path);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseMonsterTable(ss.str(), path);
}

// The file is read on the first call, so the data root must be set by then. Later edits to the
// file are not seen until the process restarts. The returned reference stays valid for the rest of
// the run.
const std::vector<MonsterTemplateData>& MonsterTemplates() {
    static const std::vector<MonsterTemplateData> table = LoadMonsterTable(MonsterTablePath());
    return table;
}

void BuildMonster(GameObject& root, const MonsterTemplateData& d) {
    const std::string idName = "Mob_" + std::to_string(d.id);
    root.name = idName;
    root.tag = "Brick";
    // The scale applies to the children as well as to the collider: a collider width of 0.9 at
    // scale 2 covers 1.8, and the avatar, shield and health bar double with it.
    root.transform()->localScale = {d.scale, d.scale, 1};

    auto* box = root.AddComponent<BoxCollider2D>();
    box->size = {d.colliderWidth, d.colliderHeight};
    // Shots pass through a black hole and are turned by it.
    box->isTrigger = d.kind == "Blackhole";

    // A listed kind decides the class even when the entry is marked as a boss. The boss flag picks
    // a class only for kinds missing from the map.
    BaseUnit* unit = nullptr;
    auto it = Kinds().find(d.kind);
    if (it != Kinds().end()) unit = it->second(root);
    else if (d.boss) unit = root.AddComponent<BaseBossUnit>();
    else unit = root.AddComponent<BaseUnit>();
    // The mismatch is only reported. The unit is kept as built, and the boss setup further down
    // passes over it because its cast fails.
    if (d.boss && !dynamic_cast<BaseBossUnit*>(unit))
        Log::Error("monster " + idName + " is marked a boss but its kind " + d.kind + " is not");
    unit->EnemyID = d.id;
    unit->maxHp = d.maxHp;
    unit->currenthp = d.maxHp;
    unit->damage = d.damage;
    unit->energy = d.energy;
    unit->armorType = BaseUnit::ArmorType(d.armorType);
    unit->immune = d.immune;
    if (!d.dieSound.empty()) unit->dieSound = AudioClip::Load(d.dieSound);
    // This value comes from the unit's own attackY, not from the table.
    if (auto* boss = dynamic_cast<BaseBossUnit*>(unit)) boss->attackLineY = boss->attackY;
    SetKindValues(unit, d);
    // Only these four classes receive a monster skill; skillPatches and skillRange on other kinds
    // have no effect. RangerBossNewUnit is the one that gets both shooter values and a skill.
    if (dynamic_cast<MagicianUnit*>(unit) || dynamic_cast<SummonBossUnit*>(unit) ||
        dynamic_cast<MagicianBossUnit*>(unit) || dynamic_cast<RangerBossNewUnit*>(unit))
        AddMobSkill(root, d);
    AddExtras(root, d, unit);

    GameObject* avatar = GameObject::Create("avatar", root.transform());
    auto* sr = avatar->AddComponent<SpriteRenderer>();
    // The sprite and the skeleton fall back independently. For id 7 an empty name becomes Mob_7,
    // while a name given for one of them leaves the other's fallback in place.
    sr->sprite = d.sprite.empty() ? idName : d.sprite;
    sr->size = {d.spriteWidth, d.spriteHeight};
    auto* skel = avatar->AddComponent<SkeletonAnimation>();
    skel->skeletonName = d.skeleton.empty() ? idName : d.skeleton;
    avatar->AddComponent<PartRig>();
    auto* anim = avatar->AddComponent<SpineAnimationController>();
    const MonsterAnimationNames& a = d.animations;
    anim->idleAnimationName = a.idle;
    anim->walkAnimationName = a.walk;
    anim->attackAnimationName = a.attack;
    anim->hitAnimationName = a.hit;
    anim->blockAnimationName = a.block;
    anim->arcaneHitName = a.arcaneHit;
    anim->fireHitName = a.fireHit;
    anim->chargeAnimName = a.charge;
    anim->dieAnimName = a.die;
    anim->idleAnimationName2 = a.idle2;
    anim->walkAnimationName2 = a.walk2;
    anim->hitAnimationName2 = a.hit2;
    anim->arcaneHitName2 = a.arcaneHit2;
    anim->fireHitName2 = a.fireHit2;

    // The sprite is centred on the root, so half its height reaches its top edge. At a height of
    // 0.9 the bar's centre is at 0.53 and its lower edge at 0.49, which leaves 0.04 clear above
    // the sprite.
    AddHealthBar(root, d.spriteHeight * 0.5f + 0.08f);
}

// Registers a builder under the template name; the shot's parts are added when that builder is run
// on a root object.
void RegisterMonsterParts() {
    // The monster shot: a small trigger that falls a fixed distance per frame.
    Resources::Register(kMobBulletTemplate, [](GameObject& root) {
        auto* box = root.AddComponent<BoxCollider2D>();
        box->size = {0.2f, 0.3f};
        box->isTrigger = true;
        auto* r = root.AddComponent<SpriteRenderer>();
        r->size = {0.2f, 0.3f};
        r->color = kShotLook;
        // Drawn above the shield look (2) and the health bar (3 and 4), so a shot stays visible
        // while it passes over monsters.
        r->sortingOrder = 8;
        root.AddComponent<MobBulletScript>();
    });
}

}  // namespace qv::scenes
