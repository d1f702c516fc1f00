/*
 * Keeps a fixed vector of shared buffs in step with the Index and target written on each buff.
 * AddBuff sets both before OnAdd runs, and RemoveBuff empties the slot and resets Index before
 * OnRemove runs, so an OnRemove that asks for the same removal again gets an immediate return.
 */
#include "battle/buffs/buff_mgr.h"

#include "battle/buffs/buff_entity.h"
#include "battle/units/base_unit.h"

BuffMgr::BuffMgr(BaseUnit* t, int len) : lenth(len < 0 ? 0 : len), buffArray(size_t(lenth)), target_(t) {}

bool BuffMgr::AddBuff(const std::shared_ptr<BuffEntity>& buf) {
    if (!buf) return false;
    buf->Index = -1;
    for (size_t i = 0; i < buffArray.size(); ++i) {
        if (buffArray[i]) continue;
        buffArray[i] = buf;
        buf->Index = int(i);
        buf->target = target_;
        if (BaseUnit* t = target_.get()) buf->OnAdd(*t);
        return true;
    }
    return false;
}

void BuffMgr::RemoveBuff(const std::shared_ptr<BuffEntity>& buf) {
    if (!buf || buf->Index < 0 || size_t(buf->Index) >= buffArray.size() || buffArray[size_t(buf->Index)] != buf)
        return;
    // Held here until its removal has run: the slot may have been its last owner.
    std::shared_ptr<BuffEntity> keep = std::move(buffArray[size_t(buf->Index)]);
    keep->Index = -1;
    if (BaseUnit* t = target_.get()) keep->OnRemove(*t);
    keep->target = nullptr;
}

void BuffMgr::RemoveAll() {
    for (size_t i = 0; i < buffArray.size(); ++i)
        if (std::shared_ptr<BuffEntity> b = buffArray[i]) RemoveBuff(b);
}

void BuffMgr::UpdateAll() {
    BaseUnit* t = target_.get();
    if (!t) return;
    // The vector keeps its size, so an OnEffect may add or remove buffs; one added to a later
    // empty slot takes part in this same pass.
    for (size_t i = 0; i < buffArray.size(); ++i)
        if (std::shared_ptr<BuffEntity> b = buffArray[i]) b->OnEffect(*t);
}

bool BuffMgr::IsBuffExist(BuffTemplate::BuffType type) const {
    for (const auto& b : buffArray)
        if (b && b->getType() == type) return true;
    return false;
}
