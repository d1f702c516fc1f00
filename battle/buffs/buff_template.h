#pragma once
// A buff asset: what one lasting effect on a monster does when it is added, at each monsters'
// turn and when it ends. An asset is shared by every monster it is applied to, so it never
// changes during play: what one application works out (its damage) is kept on that
// application, the BuffEntity.
#include <string>

class BaseUnit;
class BuffEntity;

class BuffTemplate {
public:
    enum BuffType {
        DMG = 0,  // an ordinary effect
        TRA = 1,  // turned into a sheep
        SHD = 2,  // shielded
    };

    std::string name;            // the asset's own name
    std::string buffName = "buff1";
    BuffType type = DMG;
    int TTL = 2;                 // monsters' turns it lasts
    std::string effectName;      // pooled effect kept on the monster while it lasts; "" for none
    std::string endEffectName;   // pooled effect played when it ends; "" for none

    virtual ~BuffTemplate() = default;
    virtual void OnAdd(BuffEntity& buff, BaseUnit& target) const = 0;
    virtual void OnRemove(BuffEntity& buff, BaseUnit& target) const = 0;
    virtual void OnEffect(BuffEntity& buff, BaseUnit& target) const = 0;
    virtual void OnHit(BuffEntity& buff, BaseUnit& target) const {}
};
