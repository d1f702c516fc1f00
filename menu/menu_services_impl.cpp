/*
 * Connects two service interfaces, the general menu services and the store's hub, to the live menu
 * objects. Calls meant for the menu controller look up its Instance at that moment and do nothing
 * to the menu when it is null, so no pointer to a menu is kept between calls. InstallMenuServices
 * hands one object of each class to its registry.
 */
#include "menu/menu_services_impl.h"

#include "core/contracts/menu_services.h"
#include "menu/widgets/canvas_root.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "menu/widgets/ui_animations.h"
#include "platform/engine/game_object.h"
#include "menu/game_ui_controller.h"
#include "platform/engine/log.h"
#include "store/store_menu_hub.h"

namespace {
class MainMenuServices : public MenuServices {
public:
    void OpenBuyHpPanel() override {
        // Without a menu the requested window cannot appear, so that case is logged; the refreshes
        // below stay silent, having nothing to redraw.
        if (GameUIController* m = GameUIController::Instance.get()) m->OpenBuyHpPanel();
        else qv::Log::Error("no main menu to open the stamina window");
    }
    void RefreshUserInfo() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->RefreshUserInfo();
    }
    void RefreshStamina() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->RefreshStamina();
    }
    void StoreTotalUIState() override {
        if (CanvasRoot* root = CanvasRoot::Instance.get()) root->StoreTotalUIState();
    }
    void GotoDiamondStore() override {
        GameUIController* m = GameUIController::Instance.get();
        if (!m) {
            qv::Log::Error("no main menu to open the diamond store");
            return;
        }
        // Panels are closed and the main page is brought back before the store opens. The hub's
        // function of the same name does only the last step and leaves the first two to its
        // caller.
        m->ClosePanel();
        m->BackToMainMenu();
        m->GotoDiamondStore();
    }
    void ShakeRefused(qv::GameObject* control) override {
        if (!control) return;
        // The shake component is added at the first refusal and found again at later ones, so
        // repeated taps do not stack copies.
        DoShake* shake = control->GetComponent<DoShake>();
        if (!shake) shake = control->AddComponent<DoShake>();
        shake->ShakeSelf();
    }
    void AddRedPoint(const std::string& name, qv::Transform* anchor) override {
        RedPointPoolManager::Instance()->AddRedPointInList(name, anchor);
    }
    void RemoveRedPoint(const std::string& name) override {
        RedPointPoolManager::Instance()->RemoveRedPointFromList(name);
    }
    void StopMenuMusic() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->stopMusic();
    }
    void PlayMenuMusic() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->playMusic();
    }
    TimeSpan remainentInfiniteStaminaTime() override {
        GameUIController* m = GameUIController::Instance.get();
        // With no menu the caller gets a default TimeSpan.
        return m ? m->remainentInfiniteStaminaTime : TimeSpan{};
    }
};

// The store's screens go through the hub for navigation.
class MainMenuStoreHub : public StoreMenuHub {
public:
    void ClosePanel() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->ClosePanel();
    }
    void BackToMainMenu() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->BackToMainMenu();
    }
    void GotoDiamondStore() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->GotoDiamondStore();
    }
    void GotoPackageStore() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->GotoPackageStore();
    }
    void RefreshUserInfo() override {
        if (GameUIController* m = GameUIController::Instance.get()) m->RefreshUserInfo();
    }
};
}  // namespace

void InstallMenuServices() {
    // Both objects are function statics because the registries receive their addresses, which must
    // stay valid after this returns.
    static MainMenuServices menu;
    MenuServices::Register(&menu);
    static MainMenuStoreHub hub;
    StoreMenuHub::Register(&hub);
}
