#pragma once
// The main menu's rotating offer: the three entrances with their countdowns in the offer
// slot, the newbie and extra-value windows, and the thunder pack window.
namespace qv {
class Transform;
}
class packageInTurnMgr;

namespace qv::scenes {
packageInTurnMgr* AddOffers(Transform* canvas, Transform* slot);
}  // namespace qv::scenes
