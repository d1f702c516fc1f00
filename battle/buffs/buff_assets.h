#pragma once
// The shipped buff assets, by name: the heroes' element buffs and the monsters' own. Made
// once and shared by every monster they are applied to.
#include <memory>
#include <string>
#include <vector>

class BuffTemplate;

struct BuffAssets {
    // "fire", "ice", "lightning", "storm", "sheep", "shield", "charge"; null (logged) for
    // any other name.
    static std::shared_ptr<const BuffTemplate> Get(const std::string& name);
    static std::vector<std::string> Names();
};
