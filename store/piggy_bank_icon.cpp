/*
 * Shows the piggy-bank icon according to the profile and opens the piggy panel on a tap. Awake and
 * OnDestroy keep a shared list of the living icons, so the static WithDraw can reach them after a
 * pay-out without searching the scene.
 */
#include "store/piggy_bank_icon.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "core/contracts/menu_services.h"
#include "core/sounds/audio_manager.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "store/piggy_panel.h"

using namespace qv;

void PiggyBankIcon::Awake() {
    live_.push_back(this);
    if (Button* b = GetComponent<Button>())
        b->onClick.AddListener([] {
            if (AudioManager* a = AudioManager::Instance()) a->Play(0);
            if (PiggyPanel* p = PiggyPanel::Instance.get()) p->Show();
        });
}

void PiggyBankIcon::OnDestroy() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

void PiggyBankIcon::Start() { Show(); }

void PiggyBankIcon::Show() {
    // Hiding first leaves the icon hidden when there is no context. A balance of 0 is an empty
    // bank and shows; -1 does not.
    gameObject()->SetActive(false);
    GameContext* gc = GameContext::Instance();
    if (gc && gc->userProfiles.piggyBankGem >= 0) gameObject()->SetActive(true);
}

void PiggyBankIcon::WithDraw() {
    if (PiggyPanel* p = PiggyPanel::Instance.get())
        if (p->gameObject()->activeSelf()) p->Close();
    for (PiggyBankIcon* i : live_) i->Show();
    MenuServices::Get().RefreshUserInfo();
    if (WinLosePaneCallBack* w = WinLosePaneCallBack::Instance.get()) w->RefreshTopAssetBar();
}
