#include "battle/abilities/ability_assets.h"

#include <map>

#include "battle/abilities/ability_event.h"
#include "battle/abilities/ability_patch.h"
#include "battle/buffs/buff_assets.h"
#include "platform/engine/log.h"

namespace {

using Events = std::vector<std::shared_ptr<const AbilityEvent>>;
using Buffs = std::vector<std::string>;

// A patch of one trigger: its chance, its events and the buffs it offers.
std::shared_ptr<const AbilityPatch> OneTrigger(float probability, Events events, const Buffs& buffs) {
    auto t = std::make_shared<AbilityTrigger>();
    t->probability = probability;
    t->abilityEvents = std::move(events);
    for (const std::string& b : buffs)
        if (auto asset = BuffAssets::Get(b)) t->abilityBuffs.push_back(asset);
    auto p = std::make_shared<AbilityPatch>();
    p->abilityTriggers.push_back(t);
    return p;
}

const std::map<std::string, std::shared_ptr<const AbilityPatch>>& All() {
    static const auto assets = [] {
        std::map<std::string, std::shared_ptr<const AbilityPatch>> m;
        // The heroes' spells: what each hit may leave on a monster it did not kill.
        m["arcaneHalf"] = OneTrigger(0.3f, {std::make_shared<HpDecreaseHalfEvent>()}, {});
        m["fireBurn"] = OneTrigger(1.f, {}, {"fire"});
        m["lightningStun"] = OneTrigger(0.6f, {}, {"lightning"});
        m["iceFreeze"] = OneTrigger(1.f, {}, {"ice"});
        m["stormGust"] = OneTrigger(0.5f, {}, {"storm"});
        // The monsters' area skills.
        auto heal = std::make_shared<HealEvent>();
        heal->hpRecover = 30;
        heal->effectName = "Fx_Heal";
        m["mobHeal"] = OneTrigger(1.f, {heal}, {});
        m["mobShield"] = OneTrigger(1.f, {}, {"shield"});
        m["mobSheep"] = OneTrigger(0.5f, {}, {"sheep"});
        auto summon = std::make_shared<SummonMobEvent>();
        summon->unitPrefabs = {0, 1, 2};
        summon->effectName = "Fx_Heal";
        m["mobSummon"] = OneTrigger(1.f, {summon}, {});
        return m;
    }();
    return assets;
}

}  // namespace

std::shared_ptr<const AbilityPatch> AbilityAssets::Get(const std::string& name) {
    auto it = All().find(name);
    if (it != All().end()) return it->second;
    qv::Log::Error("no ability patch named " + name);
    return nullptr;
}

std::vector<std::string> AbilityAssets::Names() {
    std::vector<std::string> names;
    for (const auto& [n, _] : All()) names.push_back(n);
    return names;
}
