#pragma once
// The shipped templates of the five heroes' spells, the effects and the sheep their buffs
// use, and the spell holder of a battle scene that copies them.
#include <string>
#include <vector>

namespace qv {
class GameObject;
}
class SkillMgr;

struct SpellDesign {
    const char* path;        // object template path
    const char* skillName;   // the element
    float range;             // side of the square target area, world units
    std::vector<float> hitTimestamps;
    const char* patch;       // the shipped patch in force
    float effectLength;      // the main effect's particle duration
};

struct SpellTemplates {
    // In hero order 0 to 4.
    static const std::vector<SpellDesign>& Spells();
    // Registers the five spells and the effect templates of the shipped buffs and patches.
    static void Register();
    // A spell holder on host with the five shipped spells.
    static SkillMgr* AddSkillMgr(qv::GameObject& host);
};
