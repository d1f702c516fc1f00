/*
 * Drives the store's overlays: the waiting mask, the goods a purchase granted, the window for too
 * few diamonds and the battle's way to the diamond shop. The mask carries a timer that frees the
 * screen when it is not hidden in time. The windows show and hide themselves and leave menu
 * navigation to StoreMenuHub, except Back2MainMenu, which loads a scene itself and sets static
 * flags.
 */
#include "store/purchase_popups.h"

#include "core/context/game_context.h"
#include "core/contracts/back2_shop.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/static_text_language_package_manager.h"
#include "levelflow/select_skill_panel.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/store_config.h"
#include "store/store_menu_hub.h"

using namespace qv;

namespace {
// A row shows its amount, or hides when the purchase gave none of it.
void Amount(const Ref<GameObject>& row, int n) {
    GameObject* g = row.get();
    if (!g) return;
    // Zero also hides a row that an earlier purchase left visible.
    g->SetActive(n > 0);
    if (n <= 0) return;
    for (Text* t : g->GetComponentsInChildren<Text>(true))
        if (t->gameObject()->name == "amount") t->text = "x" + std::to_string(n);
}
}  // namespace

void PurchasePopups::ShowText(const std::string& item) {
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(StaticTextLanguagePackageManager::ContentOr(item));
}

// ---- waiting mask ----

void ActivityIndicator::ShowActivityIndicator() {
    if (!OpMask) return;
    OpMask->SetActive(true);
    // A repeated show restarts the wait; the old timer, left running, would lift the mask too
    // early.
    if (timer_.id) StopCoroutine(timer_);
    timer_ = StartCoroutine(TimeOut());
}

void ActivityIndicator::HideActivityIndicator() {
    if (timer_.id) StopCoroutine(timer_);
    timer_ = {};
    if (OpMask) OpMask->SetActive(false);
}

bool ActivityIndicator::Showing() const { return OpMask && OpMask->activeSelf(); }

Routine ActivityIndicator::TimeOut() {
    co_await WaitForSecondsRealtime{kTimeoutSeconds};
    // The routine is about to end by itself, so its handle is cleared and a later show or hide
    // does not try to stop it.
    timer_ = {};
    // Just the mask is lifted: the purchase request is not withdrawn here.
    if (OpMask) OpMask->SetActive(false);
    Log::Warning("purchase: the store did not answer in time; the screen is free again");
    PurchasePopups::ShowText("key_purchaseTimeout");
}

void ActivityIndicator::ShowInScene() {
    if (ActivityIndicator* a = FindObjectOfType<ActivityIndicator>()) a->ShowActivityIndicator();
}

void ActivityIndicator::HideInScene() {
    if (ActivityIndicator* a = FindObjectOfType<ActivityIndicator>()) a->HideActivityIndicator();
}

// ---- what a purchase granted ----

void PurchaseSuccessPanel::Awake() {
    // The listener holds a Ref and checks it at the click instead of relying on a bare this.
    Ref<PurchaseSuccessPanel> self(this);
    if (Button* b = screenBtn.get())
        b->onClick.AddListener([self] {
            if (PurchaseSuccessPanel* p = self.get()) p->Close();
        });
}

void PurchaseSuccessPanel::Show(const GrantedGoods& g) {
    Amount(gold, g.gold);
    Amount(diamond, g.diamond);
    Amount(stamina, g.stamina);
    Amount(magicStone, g.magicStone);
    Amount(bookPage, g.bookPage);
    Amount(hpStone, g.hpStone);
    Amount(dmgStone, g.dmgStone);
    Amount(effectStone, g.effectStone);
    Amount(unlimited, g.unlimitedDays);
    if (GameObject* h = hero.get()) h->SetActive(g.lightningHero);
    // The rows are set before the panel appears, so amounts from an earlier purchase are not seen.
    gameObject()->SetActive(true);
    AudioManager::Instance()->Play(kShownSound);
}

void PurchaseSuccessPanel::Close() {
    gameObject()->SetActive(false);
    StoreMenuHub::Get().RefreshUserInfo();
}

// ---- not enough diamonds ----

void DiamondNotEnough::Awake() { Instance = this; }

void DiamondNotEnough::Open() { gameObject()->SetActive(true); }

void DiamondNotEnough::Close() { gameObject()->SetActive(false); }

void DiamondNotEnough::GoToStore() {
    // An open skill panel is hidden and the hub goes back to the main menu before the diamond
    // store is opened below. Without an open one, BackToMainMenu is skipped.
    for (SelectSkillPanel* panel : FindObjectsOfType<SelectSkillPanel>())
        if (panel->gameObject()->activeInHierarchy()) {
            panel->gameObject()->SetActive(false);
            StoreMenuHub::Get().BackToMainMenu();
        }
    gameObject()->SetActive(false);
    StoreMenuHub::Get().ClosePanel();
    StoreMenuHub::Get().GotoDiamondStore();
}

// ---- the battle's panel ----

void Back2MainMenu::Awake() {
    // The flags are static and outlast a scene, so a shop request left over from earlier is
    // cleared before the button can make a new one.
    Back2Shop::gotoDiamondShop = false;
    Back2Shop::gotoCoinShop = false;
    if (Button* buy = buyDiamond.get())
        buy->onClick.AddListener([] {
            SceneManager::LoadScene(kLoadingScene);
            Back2Shop::gotoDiamondShop = true;
            GameContext::enterGame = false;
        });
    Ref<Back2MainMenu> self(this);
    if (Button* c = close.get())
        c->onClick.AddListener([self] {
            if (Back2MainMenu* b = self.get()) b->gameObject()->SetActive(false);
        });
}
