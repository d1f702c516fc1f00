#pragma once
// The main menu's store page: its header, tabs, gold and diamond tiles, the pack list with
// its tile templates, the pop-up of a purchase, the waiting mask and the not-enough-diamonds
// window.
class GameUIController;
namespace qv {
class GameObject;
class Transform;
}  // namespace qv

namespace qv::scenes {
// The pack tiles' object templates, once at start-up.
void RegisterStoreTemplates();
// Fills the menu's store page; the pop-ups go on the canvas, above the pages.
void BuildStorePage(GameUIController& menu, GameObject* page, Transform* canvas);
}  // namespace qv::scenes
