#pragma once
// The monster templates as designer data: data/monsters/monsters.json, one entry per
// monster id, and the builder that turns an entry into a template object.
#include <string>
#include <vector>

namespace qv {
class GameObject;
}

namespace qv::scenes {

struct MonsterAnimationNames {
    std::string idle = "idle", walk = "walk", attack = "attack", hit = "hit", block = "block";
    std::string arcaneHit = "arcane_hit", fireHit = "fire_hit", charge = "charge", die = "die";
    std::string idle2 = "idle2", walk2 = "walk2", hit2 = "hit2", arcaneHit2 = "arcane_hit2", fireHit2 = "fire_hit2";

    template <class V> void fields(V& v) {
        v("idle", idle); v("walk", walk); v("attack", attack); v("hit", hit); v("block", block);
        v("arcaneHit", arcaneHit); v("fireHit", fireHit); v("charge", charge); v("die", die);
        v("idle2", idle2); v("walk2", walk2); v("hit2", hit2); v("arcaneHit2", arcaneHit2); v("fireHit2", fireHit2);
    }
};

struct MonsterTemplateData {
    int id = -1;
    std::string name;
    std::string kind = "Sample2";  // the behaviour class
    bool boss = false;             // covers two by two cells
    int maxHp = 20;
    int damage = 5;
    int energy = 50;
    int armorType = 0;  // 0 flesh, 1 light, 2 heavy
    bool immune = false;
    float colliderWidth = 0.9f, colliderHeight = 0.9f;  // before the object's scale
    float spriteWidth = 0.9f, spriteHeight = 0.9f;
    float scale = 1;
    std::string skeleton;  // the anim table's entry; empty: Mob_<id>
    std::string sprite;    // the art; empty: Mob_<id>
    std::string dieSound = "Battle/mob_die";
    MonsterAnimationNames animations;
    std::vector<std::string> extras;  // components riding on the monster (coin carrier, magic shield)
    // Values of the kinds that have them.
    float chargeRange = 0, chargeSpeed = 0, shootRange = 0;
    int shootCoolDown = 0, coolDown = 1, explodeDamage = 0;
    std::string blasteffect;
    // Casters: the patches of their monster skill and its range (the side of the square whose
    // inscribed circle, a little smaller, it reaches).
    std::vector<std::string> skillPatches;
    float skillRange = 3;

    template <class V> void fields(V& v) {
        v("id", id); v("name", name); v("kind", kind); v("boss", boss); v("maxHp", maxHp); v("damage", damage);
        v("energy", energy); v("armorType", armorType); v("immune", immune);
        v("colliderWidth", colliderWidth); v("colliderHeight", colliderHeight);
        v("spriteWidth", spriteWidth); v("spriteHeight", spriteHeight); v("scale", scale);
        v("skeleton", skeleton); v("sprite", sprite); v("dieSound", dieSound); v("animations", animations);
        v("extras", extras); v("chargeRange", chargeRange); v("chargeSpeed", chargeSpeed);
        v("shootRange", shootRange); v("shootCoolDown", shootCoolDown); v("coolDown", coolDown);
        v("explodeDamage", explodeDamage); v("blasteffect", blasteffect);
        v("skillPatches", skillPatches); v("skillRange", skillRange);
    }
};

struct MonsterTable {
    std::vector<MonsterTemplateData> monsters;
    template <class V> void fields(V& v) { v("monsters", monsters); }
};

constexpr int kMonsterTemplateCount = 51;  // ids 0 to 50

// Reads the table: one entry per id 0..50. A file that does not read, an entry with an id
// out of range or a repeated id is logged; a missing id gets a plain monster.
std::vector<MonsterTemplateData> LoadMonsterTable(const std::string& path);
std::vector<MonsterTemplateData> ParseMonsterTable(const std::string& json, const std::string& origin);
// data/monsters/monsters.json under the data root.
std::string MonsterTablePath();
// The table read once per process (from MonsterTablePath()).
const std::vector<MonsterTemplateData>& MonsterTemplates();

// Builds a monster template object on root: collider, behaviour, visual and health bar, and
// the parts of its kind (shot, monster skill, purse, magic shield).
void BuildMonster(GameObject& root, const MonsterTemplateData& data);

// The monsters' own templates: the monster shot.
inline const std::string kMobBulletTemplate = "Battle/MobBullet";
void RegisterMonsterParts();

}  // namespace qv::scenes
