#pragma once
// The battle scene's advert skill: the row of balls below the board, its button at the right
// edge of the screen and the confirmation panel.
namespace qv {
class Transform;
}

namespace qv::scenes {
void BuildAdSkill(Transform* canvas);
}
