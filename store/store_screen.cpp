/*
 * Draws the store page from the lists StoreCategory holds and passes a tap on a buy button to the
 * row's OnBuyRequest. Gold and diamond tiles are placed in the scene and look up their own row by
 * list and good, while PackageGenerater creates the pack tiles from templates. Each tile keeps a
 * copy of its row, so it shows old data until it is refreshed. A grant comes back through
 * StoreConfig::onGranted, which rebuilds the lists first and then everything drawn from them.
 */
#include "store/store_screen.h"

#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "store/purchase_list_control.h"
#include "store/purchase_popups.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

// A label shows its number, or hides with its row (its parent) when the number is 0.
void Number(const Ref<Text>& t, int n) {
    // Meant for labels that sit inside a row object of their own: the whole parent is switched, so
    // an icon beside the number goes with it.
    Text* label = t.get();
    if (!label) return;
    label->text = std::to_string(n);
    if (Transform* row = label->transform()->parent()) row->gameObject()->SetActive(n > 0);
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* label = t.get()) label->text = s;
}

// The result points into the given lists and is valid only until they are rebuilt; null means no
// such list or no row for that good.
const StoreUIListItem* RowOf(const StoreLists& lists, int list, GoodsId goods) {
    if (list < 0 || size_t(list) >= lists.size()) return nullptr;
    for (const StoreUIListItem& r : lists[size_t(list)])
        if (r.pack.Goods() == goods) return &r;
    return nullptr;
}

StoreLists& CurrentLists() {
    static StoreLists none;
    StoreCategory* c = StoreCategory::Instance.get();
    if (!c) return none;
    // A tile may ask before the page's own Start has run, so empty lists are built here on demand.
    // Without a page, callers get the shared empty lists and find no row.
    if (c->storeLists.empty()) c->ReGetStoreList();
    return c->storeLists;
}
}  // namespace

// ---- tabs ----

void StoreCategory::Awake() {
    Instance = this;
    // The listeners hold a Ref and check it on each call, so one that fires after the page is gone
    // does nothing.
    Ref<StoreCategory> self(this);
    for (int i = 0; i < 3; ++i)
        if (Button* b = categoryBtns[size_t(i)].get())
            b->onClick.AddListener([self, i] {
                if (StoreCategory* c = self.get()) {
                    AudioManager::Instance()->Play(kClickSound);
                    c->ClickCategoryButton(i);
                }
            });
    ClickCategoryButton(kGold);
    // onGranted is a single static slot. It is filled while the page lives and emptied in
    // OnDestroy, after which a grant falls back to the catalogue's own tip.
    StoreConfig::onGranted = [self](const GrantedGoods& g) {
        if (StoreCategory* c = self.get()) c->OnGranted(g);
    };
}

void StoreCategory::Start() { ReGetStoreList(); }

void StoreCategory::OnDestroy() {
    // Instance is cleared only if it still names this page, so a page that has since taken its
    // place stays registered.
    if (Instance.get() == this) Instance.reset();
    StoreConfig::onGranted = nullptr;
}

void StoreCategory::ReGetStoreList() {
    // With no catalogue the lists keep what they had.
    if (StoreConfig* s = StoreConfig::Get()) storeLists = s->GetStoreUIData();
}

void StoreCategory::ClickCategoryButton(int id) {
    // Ids outside 0 to 2 are ignored, since id indexes the three-element arrays below.
    if (id < 0 || id > 2) return;
    openTab = id;
    for (int i = 0; i < 3; ++i) {
        Show(scrollviews[size_t(i)], i == id);
        Show(tabOn[size_t(i)], i == id);
        Show(tabOff[size_t(i)], i != id);
    }
    if (GameObject* page = scrollviews[size_t(id)].get())
        for (StoreItemCtr* tile : page->GetComponentsInChildren<StoreItemCtr>()) tile->FirstImageAnimation();
}

void StoreCategory::ClickPackageBtn() {
    AudioManager::Instance()->Play(kClickSound);
    ClickCategoryButton(kPacks);
}

void StoreCategory::OnGranted(const GrantedGoods& goods) {
    // The lists must come first: the tiles and the pack list read their rows from them, and would
    // otherwise still show the bonus just used. The pop-up comes last, over a page that is already
    // up to date.
    ReGetStoreList();
    for (StoreItemCtr* tile : FindObjectsOfType<StoreItemCtr>(true)) tile->RefreshItemInfo();
    if (PackageGenerater* packs = FindObjectOfType<PackageGenerater>(true)) packs->RegetStoreList();
    for (StorePanelCtr* header : FindObjectsOfType<StorePanelCtr>(true)) header->initADIcon();
    if (PurchaseSuccessPanel* panel = successPanel.get()) panel->Show(goods);
}

// ---- gold and diamond tiles ----

void StoreItemCtr::Awake() {
    Ref<StoreItemCtr> self(this);
    if (Button* b = buy.get())
        b->onClick.AddListener([self] {
            if (StoreItemCtr* t = self.get()) t->BuyGoods();
        });
}

void StoreItemCtr::Start() { RefreshItemInfo(); }

// Looks the bonus up by good in firstPurchaseReward; 0 when there is no catalogue or no entry.
int StoreItemCtr::getExtraReward() const {
    StoreConfig* s = StoreConfig::Get();
    if (!s) return 0;
    auto it = s->firstPurchaseReward.find(m_goodsId);
    return it == s->firstPurchaseReward.end() ? 0 : it->second;
}

void StoreItemCtr::RefreshItemInfo() {
    // The tile type doubles as the list index: coin 0 is kGold and diamond 1 is kDiamonds, so the
    // two enumerations must keep the same order.
    const StoreUIListItem* row = RowOf(CurrentLists(), int(thisItemType), m_goodsId);
    hasRow = row != nullptr;
    if (!row) {
        // A designer fault, told once where it is rather than a tile that silently does nothing.
        Log::Error("store tile " + gameObject()->name + ": no catalogue row for good " + std::to_string(int(m_goodsId)));
        if (Button* b = buy.get()) b->interactable = false;
        return;
    }
    // Copied, because the row lives in the page's lists and the next rebuild would leave a pointer
    // dangling.
    itemInfo = *row;
    const Package& p = itemInfo.pack;
    int amount = thisItemType == ItemType::diamond ? p.diamondReward : p.goldReward;
    SetText(text1, std::to_string(amount));
    SetText(text_price, PurchaseListControl::PriceOr(p.productID, itemInfo.priceString));
    SetText(m_extraReward, StaticTextLanguageSelector::FormatComposite(
                               StaticTextLanguagePackageManager::ContentOr("key_storeBonus"),
                               std::to_string(getExtraReward())));
    // The hot mark, the bonus text and the badges all follow isDouble, so they disappear together
    // once the first-purchase bonus no longer applies.
    Show(objHot, itemInfo.isDouble);
    if (Text* bonus = m_extraReward.get()) bonus->gameObject()->SetActive(itemInfo.isDouble);
    for (StoreGoodsTagCtr* tag : gameObject()->GetComponentsInChildren<StoreGoodsTagCtr>(true))
        tag->TagSetFalse(itemInfo.isDouble);
    if (Button* b = buy.get()) b->interactable = true;
}

void StoreItemCtr::BuyGoods() {
    // After a failed lookup itemInfo may still hold an earlier row, so hasRow is checked as well
    // as the callback.
    if (!hasRow || !itemInfo.OnBuyRequest) return;
    AudioManager::Instance()->Play(kClickSound);
    itemInfo.OnBuyRequest();
}

void StoreItemCtr::FirstImageAnimation() {
    GameObject* first = firstImage.get();
    if (!first) return;
    Transform* t = first->transform();
    // A tween still running from an earlier tab click is stopped first, or two would drive the
    // same scale. The image then restarts at 0.3 and grows to 1 in half a second.
    Tween::Kill(t);
    t->localScale = Vector3{0.3f, 0.3f, 1};
    Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::InOutBack);
}

// ---- pack tiles ----

bool StoreBagsItemCtr::CanbuyStamina() const {
    GameContext* gc = GameContext::instance.get();
    // Only the value 1 blocks the purchase; without a game context the pack counts as buyable.
    return !(gc && gc->userProfiles.isInfinitePower == 1);
}

void StoreBagsItemCtr::Init(const StoreUIListItem& item) {
    itemInfo = item;
    const Package& p = item.pack;
    // What the tile promises is what the grant credits.
    const GrantedGoods promised = StoreConfig::Promise(p);
    SetText(childTextRef.name, StaticTextLanguagePackageManager::ContentOr(p.nameKey));
    Number(childTextRef.coin, promised.gold);
    Number(childTextRef.diamond, promised.diamond);
    Number(childTextRef.stamina, promised.stamina);
    Number(childTextRef.magicStone, promised.magicStone);
    Number(childTextRef.bookPage, promised.bookPage);
    Number(childTextRef.hpStone, promised.hpStone);
    Number(childTextRef.dmgStone, promised.dmgStone);
    Number(childTextRef.effectStone, promised.effectStone);
    const int days = promised.unlimitedDays;
    // The days label carries a translated sentence rather than a bare number, so it cannot go
    // through Number, but its row hides at 0 in the same way.
    if (Text* d = childTextRef.days.get()) {
        d->text = StaticTextLanguageSelector::FormatComposite(
            StaticTextLanguagePackageManager::ContentOr("key_storeUnlimitedDays"), std::to_string(days));
        if (Transform* row = d->transform()->parent()) row->gameObject()->SetActive(days > 0);
    }
    SetText(childTextRef.price, PurchaseListControl::PriceOr(p.productID, item.priceString));
    Show(Discount, item.isDiscount);
    // Only the Stamina699 tile can enter this state: while unlimited stamina runs, refreshNextTime
    // replaces buyObject and the button is locked.
    const bool staminaRuns = p.Goods() == GoodsId::Stamina699 && !CanbuyStamina();
    Show(buyObject, !staminaRuns);
    Show(refreshNextTime, staminaRuns);
    if (Button* b = buyButton.get()) {
        b->interactable = !item.isDisable && !staminaRuns;
        // Init may run again on the same tile; without the removal each run would add a listener
        // and one tap would send several requests.
        b->onClick.RemoveAllListeners();
        Ref<StoreBagsItemCtr> self(this);
        b->onClick.AddListener([self] {
            if (StoreBagsItemCtr* t = self.get()) {
                AudioManager::Instance()->Play(kClickSound);
                t->RunPurchase();
            }
        });
    }
}

void StoreBagsItemCtr::RunPurchase() {
    if (itemInfo.isDisable || !itemInfo.OnBuyRequest) return;
    itemInfo.OnBuyRequest();
}

// ---- the pack list ----

void PackageGenerater::Awake() { Instance = this; }

void PackageGenerater::Start() { RegetStoreList(); }

PackageGenerater* PackageGenerater::RegetStoreList() {
    StoreLists& lists = CurrentLists();
    // Until the lists are built there is no pack entry to index, and the tiles already shown stay.
    if (lists.size() > size_t(StoreCategory::kPacks)) GenerateItem(lists[size_t(StoreCategory::kPacks)]);
    return this;
}

void PackageGenerater::ClearItemPool() {
    for (Ref<GameObject>& g : ItemGameObjectPool)
        if (GameObject* o = g.get()) {
            // Hidden before it is destroyed, so an old tile does not show beside its replacement
            // if the removal takes effect later.
            o->SetActive(false);
            Destroy(o);
        }
    ItemGameObjectPool.clear();
}

// Matches on the row handed to Init, not on the tile's goodsID field.
StoreBagsItemCtr* PackageGenerater::TileOf(GoodsId goods) const {
    for (const Ref<GameObject>& g : ItemGameObjectPool)
        if (GameObject* o = g.get())
            if (StoreBagsItemCtr* t = o->GetComponent<StoreBagsItemCtr>(); t && t->itemInfo.pack.Goods() == goods) return t;
    return nullptr;
}

void PackageGenerater::GenerateItem(const std::vector<StoreUIListItem>& list) {
    ClearItemPool();
    for (const StoreUIListItem& row : list) {
        if (row.isDisable) continue;
        const Template* t = nullptr;
        // The first template for the good wins. A row with no template, or whose path loads
        // nothing, is skipped without a message.
        for (const Template& candidate : storeBagsItems)
            if (candidate.goods == row.pack.Goods()) {
                t = &candidate;
                break;
            }
        const Prefab* prefab = t ? Resources::Load(t->path) : nullptr;
        if (!prefab) continue;
        GameObject* tile = Instantiate(prefab, transform());
        // The cell index counts tiles already made, not rows read, so skipped rows leave no gaps.
        const int k = int(ItemGameObjectPool.size());
        const int cols = columns > 0 ? columns : 1;
        auto* list = dynamic_cast<RectTransform*>(transform());
        const float top = list ? list->rect().height / 2 : 0;
        // Columns are centred on x = 0. With 2 columns, tile k = 3 gets col 0.5 and row 1; at the
        // default sizes that is x = 0.5 * 340 = 170 and y = top - 118 - 250.
        const float col = float(k % cols) - float(cols - 1) / 2;
        tile->transform()->localPosition = Vector3{col * (cellSize.x + spacing.x),
                                                   top - cellSize.y / 2 - float(k / cols) * (cellSize.y + spacing.y), 0};
        if (StoreBagsItemCtr* ctr = tile->GetComponent<StoreBagsItemCtr>()) ctr->Init(row);
        ItemGameObjectPool.emplace_back(tile);
    }
}

// ---- badges and header ----

void StoreGoodsTagCtr::TagSetFalse(bool isDouble) {
    Show(mostPopular, m_tag == TagType::MostPopular && isDouble);
    Show(bestPrice, m_tag == TagType::BestPrice && isDouble);
}

void StorePanelCtr::Start() { initADIcon(); }
void StorePanelCtr::OnEnable() { initADIcon(); }

void StorePanelCtr::initADIcon() {
    // Both looks must be set, otherwise neither is touched.
    if (!head1 || !head2) return;
    const bool paid = PlayerPrefs::GetInt(HasBuySomeGoods, 0) != 0;
    Show(head2, paid);
    Show(head1, !paid);
}

// Stores the purchase flag in the player prefs before redrawing, since initADIcon reads it back
// from there.
void StorePanelCtr::HasSpending() {
    PlayerPrefs::SetInt(HasBuySomeGoods, 1);
    initADIcon();
}
