/*
 * Fills the piggy-bank window from the profile's saved gems and hands a purchase to the store.
 * Show reads the balance and the price afresh at each call, and PercentText and DescItem turn the
 * gem count into texts. Show and Close pair the window's back-key entry, using the component's own
 * pointer to find it again.
 */
#include "store/piggy_panel.h"

#include <cmath>

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/purchase_list_control.h"
#include "store/store_config.h"

using namespace qv;

namespace {
std::string Sheet(const std::string& item) {
    std::optional<LanguageItemData> d = StaticTextLanguagePackageManager::Lookup(item);
    return d ? d->content : std::string();
}
}  // namespace

void PiggyPanel::Awake() { Instance = Ref<PiggyPanel>(this); }

void PiggyPanel::OnDestroy() {
    // Another panel may have taken Instance in the meantime; an older one going away must not
    // clear it.
    if (Instance.get() == this) Instance = {};
}

std::string PiggyPanel::PercentText(int gems) {
    // In floating point: 60 / 100 in whole numbers would read 0%.
    float share = maxValue > 0 ? float(gems) / maxValue : 0;
    return std::to_string(int(std::lround(share * 100))) + "%";
}

// With the cap at 100, 59 gems are not enough, 60 to 99 can be bought before the bank is full, and
// 100 or more is full.
const char* PiggyPanel::DescItem(int gems) {
    if (gems < kBuyFrom) return "piggynotenough";
    if (float(gems) >= maxValue) return "piggydesc";
    return "piggydesc1";
}

void PiggyPanel::Show() {
    GameContext* gc = GameContext::Instance();
    int gems = gc ? gc->userProfiles.piggyBankGem : 0;
    if (gems < 0) gems = 0;
    Ref<PiggyPanel> self(this);
    // Tested before the window is activated: a Show on an open window redraws it without stacking
    // a second back-key entry.
    if (!gameObject()->activeSelf())
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (PiggyPanel* p = self.get()) p->Close();
        }, this);
    gameObject()->SetActive(true);
    transform()->localScale = Vector3{1, 1, 1};
    if (gemText) {
        std::string t = Sheet("piggynum");
        if (size_t at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, std::to_string(gems));
        gemText->text = t;
    }
    if (fill) fill->fillAmount = maxValue > 0 ? float(gems) / maxValue : 0;
    if (percentText) percentText->text = PercentText(gems);
    if (descText) descText->text = Sheet(DescItem(gems));
    if (buyButton) buyButton->interactable = gems >= kBuyFrom;
    // The label's own text is the fallback, so it stays as it is until the host's price is known.
    if (priceText) priceText->text = PurchaseListControl::PriceOr(StoreConfig::kPiggyProductId, priceText->text);
}

void PiggyPanel::Close() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(0);
    gameObject()->SetActive(false);
    EscapeKeyCtr::Instance()->RemoveDirections(this);
}

void PiggyPanel::PaymentOnConfrim() {
    GameContext* gc = GameContext::Instance();
    if (!gc || gc->userProfiles.piggyBankGem < kBuyFrom) return;
    if (StoreConfig* s = StoreConfig::Get()) s->SendBuyRequest(StoreConfig::kPiggyProductId);
}
