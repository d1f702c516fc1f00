#pragma once
// What the core, the battle and the level screens ask of the main menu. The menu registers
// its implementation when the game starts; until then (and in a process without a menu)
// every call logs once that nobody answers and does nothing.
#include "core/time/game_time.h"

#include <string>

namespace qv {
class GameObject;
class Transform;
}  // namespace qv

class MenuServices {
public:
    virtual ~MenuServices() = default;

    // The buy-stamina window, with its back-key close and its advert button.
    virtual void OpenBuyHpPanel() {}
    // Re-reads the profile into the menu's counters, red dots and hero panels.
    virtual void RefreshUserInfo() {}
    // The top bar's stamina numbers.
    virtual void RefreshStamina() {}
    // Records the active flag of everything under the menu canvas root, for a later restore.
    virtual void StoreTotalUIState() {}
    // Closes the open panel, goes back to the main page and opens the diamond store.
    virtual void GotoDiamondStore() {}
    // The time left of unlimited stamina as the menu counts it; zero when none.
    virtual TimeSpan remainentInfiniteStaminaTime() { return {}; }
    // The refused control's shake (the screens play the refused sound and the toast
    // themselves); nothing moves without a menu.
    virtual void ShakeRefused(qv::GameObject* control) {}
    // Puts the red dot of that name on an anchor (null: the scene root), or takes it off.
    virtual void AddRedPoint(const std::string& name, qv::Transform* anchor) {}
    virtual void RemoveRedPoint(const std::string& name) {}
    // The menu's music stops while a comic plays over it and plays again after; nothing
    // without a menu.
    virtual void StopMenuMusic() {}
    virtual void PlayMenuMusic() {}

    // The registered menu, or the one that answers nothing.
    static MenuServices& Get();
    // Returns the one registered before (null unregisters).
    static MenuServices* Register(MenuServices* menu);
    static bool Registered();
};
