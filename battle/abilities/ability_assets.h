#pragma once
// The shipped skill patches, by name: one per hero spell and the monsters' area skills.
#include <memory>
#include <string>
#include <vector>

class AbilityPatch;

struct AbilityAssets {
    // "arcaneHalf", "fireBurn", "lightningStun", "iceFreeze", "stormGust", "mobHeal",
    // "mobShield", "mobSheep", "mobSummon"; null (logged) for any other name.
    static std::shared_ptr<const AbilityPatch> Get(const std::string& name);
    static std::vector<std::string> Names();
};
