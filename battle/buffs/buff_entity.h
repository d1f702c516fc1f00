#pragma once
// One application of a buff asset to one monster, with the monsters' turns it has left.
#include <memory>
#include <string>

#include "battle/buffs/buff_template.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class BuffEntity : public std::enable_shared_from_this<BuffEntity> {
public:
    explicit BuffEntity(std::shared_ptr<const BuffTemplate> t);

    std::shared_ptr<const BuffTemplate> buffTempl;
    int buffHp = 0;
    int timeleft = 0;                  // turns left; starts at the asset's TTL
    qv::Ref<qv::GameObject> sfxgo;     // the lasting effect attached to the monster
    qv::Ref<BaseUnit> target;
    qv::Ref<qv::GameObject> caster;
    BuffTemplate::BuffType type = BuffTemplate::DMG;
    int Index = -1;                    // its slot in the monster's table; -1 when in none
    int damage = 0;                    // what this application deals, worked out when added

    std::string GetName() const { return buffTempl ? buffTempl->name : std::string(); }
    BuffTemplate::BuffType getType() const { return buffTempl ? buffTempl->type : type; }

    // The asset's add, then its lasting effect spawned onto the monster.
    void OnAdd(BaseUnit& target);
    // One monsters' turn: the asset's tick while turns are left; with none left the monster
    // removes this buff instead.
    void OnEffect(BaseUnit& target);
    // The lasting effect back to its pool, the end effect, then the asset's remove.
    void OnRemove(BaseUnit& target);
};
