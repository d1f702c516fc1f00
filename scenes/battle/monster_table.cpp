#include "scenes/battle/monster_table.h"

#include "core/art/part_rig.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "battle/units/base_boss_unit.h"
#include "battle/units/big_normal_unit.h"
#include "battle/units/explode_unit.h"
#include "battle/units/hp_bar.h"
#include "battle/units/obstacle_unit.h"
#include "battle/units/sample2.h"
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
#include "platform/host/settings.h"
#include "platform/json/json.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/sprite_renderer.h"

namespace qv::scenes {

namespace {

using UnitMaker = std::function<BaseUnit*(GameObject&)>;
template <class T> UnitMaker Make() {
    return [](GameObject& g) -> BaseUnit* { return g.AddComponent<T>(); };
}

// The behaviour class of each kind. A kind not listed takes the base behaviour (a boss's
// when the entry is a boss) with its template's stats.
const std::map<std::string, UnitMaker>& Kinds() {
    static const std::map<std::string, UnitMaker> kinds = {
        {"Sample2", Make<Sample2>()},
        {"BrickUnit", Make<BrickUnit>()},
        {"Blackhole", Make<Blackhole>()},
        {"TimeUnit", Make<TimeUnit>()},
        {"TreasureChestUnit", Make<TreasureChestUnit>()},
        {"ExplodeUnit", Make<ExplodeUnit>()},
        {"WanderUnit", Make<WanderUnit>()},
        {"BigNormalUnit", Make<BigNormalUnit>()},
        {"TreasureChestBossUnit", Make<TreasureChestBossUnit>()},
    };
    return kinds;
}

constexpr Color kBarBack{0.12f, 0.12f, 0.12f, 0.9f};
constexpr Color kBarFill{0.86f, 0.16f, 0.16f, 1};
constexpr float kBarWidth = 0.7f, kBarHeight = 0.08f;

MonsterTemplateData PlainMonster(int id) {
    MonsterTemplateData d;
    d.id = id;
    d.name = "Monster " + std::to_string(id);
    return d;
}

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
    slider->SetFill(fill->transform());
    hp->SetSlider(slider);
}

}  // namespace

std::string MonsterTablePath() { return Settings::DataRoot() + "/monsters/monsters.json"; }

std::vector<MonsterTemplateData> ParseMonsterTable(const std::string& text, const std::string& origin) {
    std::vector<MonsterTemplateData> byId(kMonsterTemplateCount);
    std::vector<bool> seen(kMonsterTemplateCount, false);
    MonsterTable table;
    if (auto st = json::FromJson(text, table); !st) {
        Log::Error("monster table " + origin + " does not read: " + st.error());
        table.monsters.clear();
    }
    for (const MonsterTemplateData& m : table.monsters) {
        if (m.id < 0 || m.id >= kMonsterTemplateCount) {
            Log::Error("monster table " + origin + ": id " + std::to_string(m.id) + " is outside 0.." +
                       std::to_string(kMonsterTemplateCount - 1));
            continue;
        }
        if (seen[size_t(m.id)]) {
            Log::Error("monster table " + origin + ": id " + std::to_string(m.id) + " is listed twice; the first stays");
            continue;
        }
        seen[size_t(m.id)] = true;
        byId[size_t(m.id)] = m;
    }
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
        return ParseMonsterTable("{}", path);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseMonsterTable(ss.str(), path);
}

const std::vector<MonsterTemplateData>& MonsterTemplates() {
    static const std::vector<MonsterTemplateData> table = LoadMonsterTable(MonsterTablePath());
    return table;
}

void BuildMonster(GameObject& root, const MonsterTemplateData& d) {
    const std::string idName = "Mob_" + std::to_string(d.id);
    root.name = idName;
    root.tag = "Brick";
    root.transform()->localScale = {d.scale, d.scale, 1};

    auto* box = root.AddComponent<BoxCollider2D>();
    box->size = {d.colliderWidth, d.colliderHeight};
    // Shots pass through a black hole and are turned by it.
    box->isTrigger = d.kind == "Blackhole";

    BaseUnit* unit = nullptr;
    auto it = Kinds().find(d.kind);
    if (it != Kinds().end()) unit = it->second(root);
    else if (d.boss) unit = root.AddComponent<BaseBossUnit>();
    else unit = root.AddComponent<BaseUnit>();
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
    if (auto* boss = dynamic_cast<BaseBossUnit*>(unit)) boss->attackLineY = boss->attackY;
    if (auto* bomb = dynamic_cast<ExplodeUnit*>(unit)) {
        bomb->explodeDamage = d.explodeDamage;
        bomb->blasteffect = d.blasteffect;
    }

    GameObject* avatar = GameObject::Create("avatar", root.transform());
    auto* sr = avatar->AddComponent<SpriteRenderer>();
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

    AddHealthBar(root, d.spriteHeight * 0.5f + 0.08f);
}

}  // namespace qv::scenes
