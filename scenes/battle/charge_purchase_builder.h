#pragma once
// The plus buttons beside the super-shot and spell buttons and the two windows that sell
// their charges during a battle.
namespace qv {
class GameObject;
class Transform;
}  // namespace qv

namespace qv::scenes {
void AddChargePurchases(Transform* canvas, GameObject* gzButton, GameObject* spellButton);
}
