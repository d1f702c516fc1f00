/*
 * Takes an offer window from opening through to purchase. Open wires the buttons once, refreshes
 * the prices and registers a back-key action; the close button, the back key and a purchase all
 * end in ShowPanel(false), which hides the window. The flag backKey_ tells whether the action is
 * still registered, so it is added and removed once per opening. Prices are looked up by product
 * id in PurchaseListControl; without an entry the pack windows keep their texts and the thunder
 * window uses fixed ones.
 */
#include "store/offers/offer_windows.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/language_id_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/purchase_list_control.h"
#include "store/store_config.h"
#include "store/store_menu_hub.h"
#include "store/store_screen.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;

void Click() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(kClickSound);
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* label = t.get()) label->text = s;
}

// Ids 1 and 2 choose the Chinese panel; any other id, such as 0 or 3, chooses the other one.
bool ChineseLayout() {
    const int id = int(LanguageIDRecord::LanguageID);
    return id == 1 || id == 2;
}
}  // namespace

// ---- the newbie and extra-value windows ----

std::string OfferPackWindow::ProductId() const {
    StoreConfig* s = StoreConfig::Get();
    if (!s) return {};
    const auto& goods = s->GetGoodIDsDict();
    auto it = goods.find(Goods());
    return it == goods.end() ? std::string() : it->second.productID;
}

bool OfferPackWindow::IsOpen() const { return gameObject()->activeSelf(); }

// The flag limits this to the first opening: listeners added again at each opening would make one
// press buy several times.
void OfferPackWindow::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    Ref<OfferPackWindow> self(this);
    if (Button* b = closeButton.get())
        b->onClick.AddListener([self] {
            if (OfferPackWindow* w = self.get()) {
                Click();
                w->ShowPanel(false);
            }
        });
    // Both layouts' buttons are wired whichever panel is shown, and either may be missing.
    for (Button* b : {buyButtonCN.get(), buyButtonEN.get()})
        if (b)
            b->onClick.AddListener([self] {
                if (OfferPackWindow* w = self.get()) w->BuyProduct();
            });
    const bool cn = ChineseLayout();
    if (GameObject* g = cnPanel.get()) g->SetActive(cn);
    if (GameObject* g = enPanel.get()) g->SetActive(!cn);
}

void OfferPackWindow::FillPrices() {
    const std::string id = ProductId();
    // The count test must come before at(), which throws for an id that is not in the map.
    if (id.empty() || !PurchaseListControl::purchasePrice.count(id)) return;  // the designed texts stay
    const std::string price = PurchaseListControl::purchasePrice.at(id);
    std::optional<std::string> full = PurchaseListControl::GetOriPrice(id, Divisor());
    // One index serves both arrays, an entry per layout, so the hidden panel is filled too.
    // Without a full price only the crossed-out labels keep their text.
    for (size_t i = 0; i < t_prices.size(); ++i) {
        SetText(t_prices[i], price);
        if (full) SetText(t_pricesOri[i], *full);
    }
}

void OfferPackWindow::Open() {
    SetUp();
    FillPrices();
    gameObject()->SetActive(true);
    // Opening a window that is already open must not register a second action.
    if (!backKey_) {
        Ref<OfferPackWindow> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (OfferPackWindow* w = self.get()) {
                // Cleared before ShowPanel, which would otherwise try to remove an action that is
                // already gone.
                w->backKey_ = false;  // the key took it off already
                Click();
                w->ShowPanel(false);
            }
        }, this);
        backKey_ = true;
    }
}

void OfferPackWindow::ShowPanel(bool show) {
    if (show) return;
    gameObject()->SetActive(false);
    if (backKey_) {
        EscapeKeyCtr::Instance()->RemoveDirections(this);
        backKey_ = false;
    }
}

void OfferPackWindow::BuyProduct() {
    Click();
    // The store's pack tab, then that pack's tile buys it: the one road of every purchase.
    StoreMenuHub::Get().GotoPackageStore();
    // The tile is looked up only after the tab was asked for; the generator or the tile can still
    // be absent, and then the catalogue rows serve instead.
    StoreBagsItemCtr* tile = PackageGenerater::Instance ? PackageGenerater::Instance->TileOf(Goods()) : nullptr;
    if (tile) {
        tile->RunPurchase();
    } else if (StoreConfig* s = StoreConfig::Get()) {
        // The tab's tiles come with its first frame: the row they are made of buys the same.
        bool asked = false;
        for (const StoreUIListItem& row : s->InitPackListData())
            if (row.pack.Goods() == Goods() && !row.isDisable && row.OnBuyRequest) {
                row.OnBuyRequest();
                asked = true;
            }
        if (!asked) Log::Warning("offer window: the store sells this pack no more; nothing asked");
    }
    ShowPanel(false);
}

// ---- the thunder window ----

void LightningWindow::Start() { FillPrices(); }

// Runs at Start and again before each opening, so a price that arrived in between is shown. Each
// label has its own fallback: with no price known they read $4.99 and $16.99.
void LightningWindow::FillPrices() {
    const std::string id = StoreConfig::kThunderProductId;
    const bool known = PurchaseListControl::purchasePrice.count(id) > 0;
    std::optional<std::string> full = known ? PurchaseListControl::GetOriPrice(id, kDivisor) : std::nullopt;
    SetText(t_price, known ? PurchaseListControl::purchasePrice.at(id) : kFallbackPrice);
    SetText(t_oriPrice, full ? *full : kFallbackOriPrice);
}
