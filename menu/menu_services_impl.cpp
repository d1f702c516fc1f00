#include "menu/menu_services_impl.h"

#include "core/contracts/menu_services.h"
#include "menu/widgets/canvas_root.h"
#include "menu/game_ui_controller.h"
#include "platform/engine/log.h"

namespace {
class MainMenuServices : public MenuServices {
public:
    void OpenBuyHpPanel() override {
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
        m->ClosePanel();
        m->BackToMainMenu();
        m->GotoDiamondStore();
    }
    TimeSpan remainentInfiniteStaminaTime() override {
        GameUIController* m = GameUIController::Instance.get();
        return m ? m->remainentInfiniteStaminaTime : TimeSpan{};
    }
};
}  // namespace

void InstallMenuServices() {
    static MainMenuServices menu;
    MenuServices::Register(&menu);
}
