#pragma once
// The bestiary on the main menu: its entrance on the chapter overview and its panel.
namespace qv {
class Transform;
}
class GameUIController;

namespace qv::scenes {

void AddBestiary(GameUIController& c, Transform* canvas);

}  // namespace qv::scenes
