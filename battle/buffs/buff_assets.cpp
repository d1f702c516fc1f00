/*
 * Builds the table of shipped buffs on first use and looks them up by name. Each entry is filled
 * in once and then held as a pointer to const, so the monsters carrying a buff share its settings,
 * while turns left and damage live in the BuffEntity of each application. Lookup and name listing
 * read the same sorted map, so names come out in alphabetical order.
 */
#include "battle/buffs/buff_assets.h"

#include <map>

#include "battle/buffs/buff_kinds.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"

using namespace qv;

namespace {

// Returns the concrete type, not the base, so that the caller can still set the fields of that
// kind before the map makes the pointer const.
template <class T>
std::shared_ptr<T> Make(const std::string& name, BuffTemplate::BuffType type, int ttl) {
    auto b = std::make_shared<T>();
    b->name = name;
    b->buffName = name;
    b->type = type;
    b->TTL = ttl;
    return b;
}

const std::map<std::string, std::shared_ptr<const BuffTemplate>>& All() {
    // Runs at the first call only, so the audio clips are loaded then and not at program start.
    static const auto assets = [] {
        std::map<std::string, std::shared_ptr<const BuffTemplate>> m;
        // Burns in two monsters' turns, removed in the third.
        auto fire = Make<BuffSetOnFire>("fire", BuffTemplate::DMG, 2);
        fire->effectName = "Fx_Burning";
        m["fire"] = fire;
        // One burst when added; the frost stays one turn.
        auto ice = Make<BuffIce>("ice", BuffTemplate::DMG, 1);
        ice->effectName = "Fx_Frozen";
        ice->sound = AudioClip::Load("Battle", "ice");
        m["ice"] = ice;
        // Instant: leaves at the next turn so that another element can take hold.
        auto lightning = Make<BuffStune>("lightning", BuffTemplate::DMG, 0);
        // Set here instead of effectName, which BuffEntity would attach to the monster until the
        // buff is removed.
        lightning->instantEffectName = "Fx_LightningStrike";
        lightning->visualEffect = "Effects/LightningBody";
        lightning->effectRandomRange = 0.25f;
        lightning->sound = AudioClip::Load("Battle", "lightning");
        m["lightning"] = lightning;
        auto storm = Make<BuffStorm>("storm", BuffTemplate::DMG, 0);
        storm->instantEffectName = "Fx_Storm";
        storm->sound = AudioClip::Load("Battle", "storm");
        m["storm"] = storm;
        auto sheep = Make<BuffTransToAnimal>("sheep", BuffTemplate::TRA, 2);
        sheep->avatar = "Monsters/Sheep";
        sheep->effect = "Fx_Poof";
        sheep->audio = AudioClip::Load("Battle", "sheep");
        m["sheep"] = sheep;
        auto shield = Make<BuffShield>("shield", BuffTemplate::SHD, 2);
        shield->effectName = "Fx_Shield";
        m["shield"] = shield;
        // Charges in one monsters' turn and is removed in the next.
        m["charge"] = Make<BuffCharge>("charge", BuffTemplate::DMG, 1);
        return m;
    }();
    return assets;
}

}  // namespace

std::shared_ptr<const BuffTemplate> BuffAssets::Get(const std::string& name) {
    auto it = All().find(name);
    if (it != All().end()) return it->second;
    Log::Error("no buff asset named " + name);
    return nullptr;
}

std::vector<std::string> BuffAssets::Names() {
    std::vector<std::string> names;
    for (const auto& [n, _] : All()) names.push_back(n);
    return names;
}
