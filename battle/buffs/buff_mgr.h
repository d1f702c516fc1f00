#pragma once
// A monster's small table of live buffs: a fixed number of slots, each empty or holding one
// application.
#include <memory>
#include <vector>

#include "battle/buffs/buff_template.h"
#include "platform/engine/object.h"

class BuffEntity;

class BuffMgr {
public:
    BuffMgr(BaseUnit* t, int len);

    int lenth = 0;
    std::vector<std::shared_ptr<BuffEntity>> buffArray;
    int curIndex = 0;

    BaseUnit* target() const { return target_.get(); }

    // Into the first empty slot, then its add runs; false (nothing run, Index -1) when full.
    bool AddBuff(const std::shared_ptr<BuffEntity>& buf);
    // Empties its slot and runs its removal; nothing for a buff in no slot.
    void RemoveBuff(const std::shared_ptr<BuffEntity>& buff);
    void RemoveAll();
    // One monsters' turn for every buff, first slot to last.
    void UpdateAll();
    bool IsBuffExist(BuffTemplate::BuffType type) const;
    // True unless a shield is up.
    bool TakeDamage(int damage) const { return !IsBuffExist(BuffTemplate::SHD); }

private:
    qv::Ref<BaseUnit> target_;
};
