#pragma once
// The new-enemy card of the battle scene: a dimming panel and the card with the monster's
// picture, name, description, two ratings and the close button, hidden until a card is due.
namespace qv {
class Transform;
}

namespace qv::scenes {
void BuildNewEnemyNotice(Transform* canvas);
}
