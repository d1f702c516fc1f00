/*
 * Holds the store's catalogue and carries a purchase from request to delivered goods.
 * LoadCatalogue fills the packs, from which the lookup maps and the page rows are built.
 * SendBuyRequest notes a pending purchase and hands it to the host; OnBuyComplete reads the
 * result, checks it against the ledger, lets Grant credit the goods, saves, and then reports and
 * shows them. The sold marks written while granting feed back into the rows, where they end the
 * first-purchase bonus and switch packs on or off. Grant and the methods under it rely on a live
 * GameContext, which OnBuyComplete checks first.
 */
#include "store/store_config.h"

#include <fstream>
#include <set>
#include <sstream>

#include "core/context/game_context.h"
#include "core/contracts/menu_services.h"
#include "core/records/balance.h"
#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/language_id_record.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/host/settings.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "store/offers/package_in_turn_mgr.h"
#include "store/piggy_bank_icon.h"
#include "store/purchase_ledger.h"
#include "store/purchase_popups.h"
#include "store/sub_scription_window_ctr.h"
#include "store/subscription_mgr.h"

using namespace qv;

namespace {
constexpr int kPurchaseCompleteTip = 7;

std::string LevelName() {
    GameContext* gc = GameContext::instance.get();
    return "level_" + std::to_string(gc ? gc->userProfiles.curLevelIndex : 0);
}

// The default number form of a price: 4.99 -> "4.99", 5 -> "5".
std::string PriceText(float price) {
    std::ostringstream s;
    s << price;
    return s.str();
}

void Resource(const std::string& event, const std::string& type, int amount) {
    FireBaseLog::LogResourceEvent(event, LevelName(), type, "iap", amount);
}

// Zero amounts and a zero price pass. The price is tested with >= so that a value that is not a
// number is refused too.
bool RewardsAreSound(const Package& p) {
    for (int v : {p.goldReward, p.magicStoneReward, p.staminaReward, p.diamondReward, p.bookPageReward,
                  p.unlimitedPowerDay, p.gzAmount, p.skillAmount, p.hpStone, p.dmgStone, p.effectStone})
        if (v < 0) return false;
    return p.price >= 0;
}
}  // namespace

// Tells whether the first-purchase bonus is still open for a gold or diamond pack; other goods
// never have one. The distance of the good from the first of its kind picks the flag, so the good
// right after GoldPack199 reads isGold2Sold. This needs the four goods of a kind to have
// consecutive values, in the same order as in SetEverBought.
bool StoreUIListItem::CanDouble(const Package& pack) {
    GameContext* gc = GameContext::instance.get();
    if (!gc) return false;
    const StoreProfile& s = gc->storeProfiles;
    const int gold[4] = {s.isGold1Sold, s.isGold2Sold, s.isGold3Sold, s.isGold4Sold};
    const int diamond[4] = {s.isDiamond1Sold, s.isDiamond2Sold, s.isDiamond3Sold, s.isDiamond4Sold};
    GoodsId g = pack.Goods();
    if (IsGoldPack(g)) return gold[int(g) - int(GoodsId::GoldPack199)] != 1;
    if (IsDiamondPack(g)) return diamond[int(g) - int(GoodsId::diamondPack199)] != 1;
    return false;
}

StoreConfig::StoreConfig() {
    // Bonus paid once on top of a pack's own reward: in diamonds for the diamond packs, in gold
    // for the gold packs. OnBuySuccess adds it while CanDouble holds.
    firstPurchaseReward = {
        {GoodsId::diamondPack199, 15}, {GoodsId::diamondPack499, 40},   {GoodsId::diamondPack999, 125},
        {GoodsId::diamondPack1699, 300}, {GoodsId::GoldPack199, 300},    {GoodsId::GoldPack499, 750},
        {GoodsId::GoldPack999, 2500},    {GoodsId::GoldPack1699, 6000},
    };
}

StoreConfig* StoreConfig::Get() {
    GameContext* gc = GameContext::instance.get();
    GameObject* holder = gc ? gc->storeConfig.get() : nullptr;
    return holder ? holder->GetComponent<StoreConfig>() : nullptr;
}

std::string StoreConfig::ShippedCataloguePath() { return Settings::DataRoot() + "/store/catalogue.json"; }

bool StoreConfig::LoadCatalogue(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("store catalogue missing: " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The text is parsed into a local catalogue and moved into this object after the last check,
    // so a refused file leaves the previous catalogue in use.
    StoreCatalogue c;
    if (json::Status st = json::FromJson(text.str(), c); !st) {
        Log::Error("store catalogue " + path + " not read: " + st.error());
        return false;
    }
    auto refuse = [&](const std::string& why) {
        Log::Error("store catalogue " + path + " refused: " + why);
        return false;
    };
    if (c.GoldPacks.size() != 4 || c.DiamondPacks.size() != 4) return refuse("four gold and four diamond packs expected");
    // Each pack must sit at the place of its good, because the sold flags are numbered by that
    // same order.
    for (int i = 0; i < 4; ++i) {
        if (c.GoldPacks[size_t(i)].Goods() != GoodsId(int(GoodsId::GoldPack199) + i))
            return refuse("gold pack " + std::to_string(i + 1) + " is not the good of its place");
        if (c.DiamondPacks[size_t(i)].Goods() != GoodsId(int(GoodsId::diamondPack199) + i))
            return refuse("diamond pack " + std::to_string(i + 1) + " is not the good of its place");
    }
    std::set<std::string> ids;
    std::vector<const Package*> all = {&c.novicePack199, &c.novicePack499, &c.luxuryPack,     &c.growUpPack,
                                       &c.SkillPack,     &c.StaminaPack,   &c.ExtraValuePack, &c.thunderPack};
    for (auto* list : {&c.GoldPacks, &c.DiamondPacks, &c.freePacks})
        for (const Package& p : *list) all.push_back(&p);
    for (const Package* p : all) {
        if (!PurchaseLedger::IsPlainId(p->productID) || !PurchaseLedger::IsPlainId(p->productIDiOS))
            return refuse("product ids must be plain: '" + p->productID + "'");
        // A repeated id would be dropped silently when the lookup map is built, and a purchase of
        // it would pay the other pack. The iOS ids are checked for their form but not for repeats.
        if (!ids.insert(p->productID).second) return refuse("product id " + p->productID + " appears twice");
        if (!RewardsAreSound(*p)) return refuse(p->productID + " has a negative amount");
    }
    // The thunder pack is recognised by this constant in SendBuyRequest and Grant, so another id
    // in the file would never reach its grant.
    if (c.thunderPack.productID != kThunderProductId) return refuse("the thunder pack's id is fixed");
    // Assigns just the catalogue part of this object, leaving members such as onGranted and the
    // bonus table alone. The maps hold copies of the packs, so they are marked stale and rebuilt
    // at the next lookup.
    static_cast<StoreCatalogue&>(*this) = std::move(c);
    loaded_ = true;
    mapsBuilt_ = false;
    return true;
}

void StoreConfig::InitStore() { Host::Get().CallStatic(host::kBillingClass, host::kStartService); }

// Builds both maps on first use after a load. The thunder pack is left out on purpose of the
// lookup, so callers test its id separately, as they do for the piggy bank and the subscription
// plans.
const std::map<std::string, Package>& StoreConfig::GetProductIDsDict() {
    if (!mapsBuilt_) {
        productDict_.clear();
        goodsDict_.clear();
        for (const Package* p : {&novicePack199, &novicePack499, &luxuryPack, &growUpPack, &SkillPack, &StaminaPack,
                                 &ExtraValuePack})
            if (!p->productID.empty()) productDict_.emplace(p->productID, *p);
        for (auto* list : {&GoldPacks, &DiamondPacks, &freePacks})
            for (const Package& p : *list) productDict_.emplace(p.productID, p);
        // emplace keeps the first entry, so if two products share a good, the one whose product id
        // sorts first stands for it.
        for (const auto& [id, p] : productDict_) goodsDict_.emplace(p.Goods(), p);
        mapsBuilt_ = true;
    }
    return productDict_;
}

const std::map<GoodsId, Package>& StoreConfig::GetGoodIDsDict() {
    // Called for its side effect: it fills goodsDict_ when the maps are stale.
    GetProductIDsDict();
    return goodsDict_;
}

namespace {
StoreUIListItem Row(const Package& p) {
    StoreUIListItem r;
    r.pack = p;
    r.price = p.price;
    r.name = int(LanguageIDRecord::LanguageID) == 0 ? p.name_en : p.name_cn;
    r.priceString = "$" + PriceText(p.price);
    r.isDouble = StoreUIListItem::CanDouble(p);
    const std::string id = p.productID;
    // The row keeps a copy of the id and looks the store up when tapped, so it stays usable after
    // the catalogue is reloaded or the store object is gone; in the latter case the tap does
    // nothing.
    r.OnBuyRequest = [id] {
        if (StoreConfig* s = StoreConfig::Get()) s->SendBuyRequest(id);
    };
    return r;
}
}  // namespace

std::vector<StoreUIListItem> StoreConfig::InitGoldListData() {
    std::vector<StoreUIListItem> out;
    for (const Package& p : GoldPacks) out.push_back(Row(p));
    return out;
}

std::vector<StoreUIListItem> StoreConfig::InitDiamondData() {
    std::vector<StoreUIListItem> out;
    for (const Package& p : DiamondPacks) out.push_back(Row(p));
    return out;
}

// Lists the packs in display order. The novice pack is disabled once sold, and that same mark
// enables the luxury pack, so one of the two is open at a time. The grow-up pack has its own mark
// in the player preferences.
std::vector<StoreUIListItem> StoreConfig::InitPackListData() {
    GameContext* gc = GameContext::instance.get();
    const bool noviceSold = gc && gc->storeProfiles.isNovicePackSold == 1;
    std::vector<StoreUIListItem> out;
    StoreUIListItem novice = Row(novicePack199);
    novice.isDisable = noviceSold;
    novice.isDiscount = true;
    out.push_back(novice);
    StoreUIListItem extra = Row(ExtraValuePack);
    extra.isDiscount = true;
    out.push_back(extra);
    out.push_back(Row(SkillPack));
    out.push_back(Row(StaminaPack));
    StoreUIListItem grow = Row(growUpPack);
    grow.isDisable = PlayerPrefs::GetInt(kBuyGrowPackState, 0) != 0;
    out.push_back(grow);
    StoreUIListItem luxury = Row(luxuryPack);
    luxury.isDisable = !noviceSold;
    out.push_back(luxury);
    return out;
}

StoreLists StoreConfig::GetStoreUIData() { return {InitGoldListData(), InitDiamondData(), InitPackListData()}; }

bool StoreConfig::IsVipProduct(const std::string& productId) {
    return SubscriptionMgr::PlanOf(productId) >= 0;
}

// Returns true when the request was handed to the host, which does not mean that anything was
// bought. Ids outside the catalogue, the thunder pack, the piggy bank and the subscription plans
// are refused before anything is recorded.
bool StoreConfig::SendBuyRequest(const std::string& productId) {
    GameContext* gc = GameContext::instance.get();
    const bool sold = GetProductIDsDict().count(productId) || productId == kThunderProductId ||
                      productId == kPiggyProductId || IsVipProduct(productId);
    if (!gc || !sold) {
        Log::Error("purchase request refused: " + productId + " is not sold here");
        return false;
    }
    // Recorded and saved before the host is called, so that a result arriving after a restart can
    // still be matched to this request.
    PurchaseLedger::AddPending(gc->storeProfiles, productId);
    gc->SaveStoreProfiles();
    ActivityIndicator::ShowInScene();
    Host::Get().CallStatic(host::kBillingClass, host::kPurchaseItem, {productId});
    return true;
}

bool StoreConfig::BuyThunderPackRequest() { return SendBuyRequest(kThunderProductId); }

// Turns a store result into goods at most once per order. The checks run from cheap to costly:
// readable result, plain ids, known product, order not yet granted, then a pending request or the
// store's confirmation. A failure at any of them returns nullopt with no goods credited.
std::optional<GrantedGoods> StoreConfig::OnBuyComplete(const std::string& resultJson) {
    // Comes before the first return, so the waiting mask goes away even when the result is
    // refused.
    ActivityIndicator::HideInScene();
    GameContext* gc = GameContext::instance.get();
    if (!gc) return std::nullopt;
    BuyResult r;
    if (json::Status st = json::FromJson(resultJson, r); !st) {
        Log::Error("purchase result not read: " + st.error() + "; nothing granted");
        return std::nullopt;
    }
    if (!PurchaseLedger::IsPlainId(r.productId) || !PurchaseLedger::IsPlainId(r.orderId)) {
        Log::Error("purchase result without a plain product id and order id: nothing granted");
        return std::nullopt;
    }
    const bool catalogue = GetProductIDsDict().count(r.productId) > 0;
    const bool known = catalogue || r.productId == kThunderProductId || r.productId == kPiggyProductId ||
                       IsVipProduct(r.productId);
    if (!known) {
        Log::Error("FATAL ERROR: purchased undefined product:" + r.productId);
        return std::nullopt;
    }
    StoreProfile& store = gc->storeProfiles;
    // Tested before TakePending: a repeated delivery of an old order must not use up the pending
    // entry of a new purchase of the same product.
    if (PurchaseLedger::WasGranted(store, r.orderId)) {
        Log::Warning("purchase of " + r.productId + " delivered again: its order was granted, nothing more paid");
        return std::nullopt;
    }
    if (!PurchaseLedger::TakePending(store, r.productId)) {
        // Nobody asked for it in this game: only the store's word makes it a purchase.
        std::optional<bool> vouched =
            HostBool(Host::Get().CallStatic(host::kBillingClass, host::kVerifyPurchase, {r.productId, r.orderId}));
        // No usable answer from the host counts as a refusal, just like a plain no.
        if (!vouched.value_or(false)) {
            Log::Error("purchase result for " + r.productId + " that was not asked for and that the store does not "
                       "confirm: nothing granted");
            return std::nullopt;
        }
        Log::Info("purchase of " + r.productId + " confirmed by the store without a request: granted");
    }

    // One step: the goods, the order and the marks change together and are saved together.
    std::optional<GrantedGoods> granted = Grant(r.productId);
    // Leaves before MarkGranted, so an order that paid nothing is not recorded as paid.
    if (!granted) return std::nullopt;
    PurchaseLedger::MarkGranted(store, r.orderId);
    PlayerPrefs::SetInt(kAlreadyPurchase, 1);
    gc->SaveAll();

    double revenue = 0;
    if (catalogue) {
        const Package& p = GetProductIDsDict().at(r.productId);
        revenue = p.price;
        GameAnalytics::Get().Business(
            {"USD", int(double(p.price) * 100), p.name_en, p.productID, "shop", r.receipt, r.signature});
    } else {
        // Products outside the catalogue take their price from the subscription plan, then the
        // thunder pack; what remains is the piggy bank at 1.99.
        const int plan = SubscriptionMgr::PlanOf(r.productId);
        revenue = plan >= 0 ? SubscriptionMgr::kPlanPrice[size_t(plan)]
                            : r.productId == kThunderProductId ? thunderPack.price : 1.99;
    }
    if (std::string token = Settings::GetString("attribution.purchase_completed"); !token.empty())
        AttributionService::Get().TrackEvent(AttributionEvent::Revenue(token, revenue, "USD", r.orderId));
    Log::Info("purchase of " + r.productId + " granted");

    if (r.productId == kPiggyProductId) PiggyBankIcon::WithDraw();
    if (IsVipProduct(r.productId)) SubScriptionWindowCtr::Refresh();
    // The counters show the new balances whichever screen asked (the thunder pack is bought
    // from the menu's offer window, with no store page open).
    MenuServices::Get().RefreshUserInfo();
    // One display is chosen. A registered listener comes first; without one, the success panel is
    // searched for, inactive objects included. The piggy bank and subscriptions skip the panel,
    // and they, like a scene without a panel, get the short tip if its template exists.
    if (onGranted) onGranted(*granted);
    else if (PurchaseSuccessPanel* panel = r.productId == kPiggyProductId || IsVipProduct(r.productId)
                                               ? nullptr
                                               : FindObjectOfType<PurchaseSuccessPanel>(true))
        panel->Show(*granted);  // the store page has not run yet: its pop-up all the same
    else if (Resources::Has(GamePopOutTips::kTemplatePath))
        if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(kPurchaseCompleteTip);
    return granted;
}

void StoreConfig::OnTransactionsUpdated(const std::string& text) {
    ActivityIndicator::HideInScene();
    // Any other text just takes the waiting mask away, without a message.
    if (text == "failed") PurchasePopups::ShowText("key_purchaseFailed");
}

void StoreConfig::CountPurchase(const std::string& sku) {
    UserProfiles& up = GameContext::instance->userProfiles;
    // removeAd serves as the purchase counter, so it must be read before the credit raises it. The
    // first-purchase events go out when it was 0 and not again while it stays above 0.
    const bool first = up.removeAd == 0;
    Credit(up.removeAd, 1);
    if (!first) return;
    FireBaseLog::LogPurchaseEvent("first_purchase", LevelName(), sku);
    AdjustTool::TrackEvent("first_purchase");
}

// Chooses the grant by product id. The special products have to be picked out first, because
// OnBuySuccess looks in the catalogue map, where they are not listed. It changes records in memory
// and leaves saving them all to OnBuyComplete.
std::optional<GrantedGoods> StoreConfig::Grant(const std::string& productId) {
    if (productId == kThunderProductId) return OnBuyThunderSuccess();
    if (productId == kPiggyProductId) return OnPiggyWithdraw();
    if (IsVipProduct(productId)) {
        CountPurchase(productId);
        GrantedGoods g;
        g.productId = productId;
        // The stamina given by the subscription is measured as a difference: 12 before and 42
        // after reports 30.
        const int stamina = GameContext::instance->userProfiles.stamina;
        SubscriptionMgr::SubSuccessHandle(productId);
        g.stamina = GameContext::instance->userProfiles.stamina - stamina;
        return g;
    }
    return OnBuySuccess(productId);
}

// Credits a catalogue pack and tallies the same amounts in the returned goods, so the pop-up shows
// what was paid. A gold pack worth 1000 with a bonus of 300 pays 1300 the first time and 1000
// later. On that first purchase its stamina, magic stones and book pages are paid twice.
std::optional<GrantedGoods> StoreConfig::OnBuySuccess(const std::string& productId) {
    GameContext* gc = GameContext::instance.get();
    auto it = GetProductIDsDict().find(productId);
    if (!gc || it == GetProductIDsDict().end()) {
        Log::Error("product undefined: " + productId);
        return std::nullopt;
    }
    const Package& p = it->second;
    UserProfiles& up = gc->userProfiles;
    GrantedGoods g;
    g.productId = productId;
    g.goods = p.Goods();
    // Read before the sold mark changes.
    const bool first = StoreUIListItem::CanDouble(p);
    CountPurchase(productId);

    // Credit, tally and report stay together here, so a pack that pays in two rounds sends two
    // events whose sum is the tally. Amounts of zero are skipped and leave no empty event.
    auto gold = [&](int n) {
        if (n <= 0) return;
        Credit(up.gold, n);
        g.gold += n;
        Resource(FireBaseLog::GET_GOLD, "gold", n);
    };
    auto diamonds = [&](int n) {
        if (n <= 0) return;
        Credit(up.diamond, n);
        g.diamond += n;
        Resource(FireBaseLog::GET_GEM, "diamond", n);
    };
    auto extras = [&] {
        Credit(up.stamina, p.staminaReward);
        Credit(up.magicStone, p.magicStoneReward);
        Credit(up.bookPage, p.bookPageReward);
        g.stamina += p.staminaReward;
        g.magicStone += p.magicStoneReward;
        g.bookPage += p.bookPageReward;
    };
    // Called for the skill pack and the extra-value pack alone, from the switch below.
    auto stones = [&] {
        Credit(up.hpStone, p.hpStone);
        Credit(up.dmgStone, p.dmgStone);
        Credit(up.effectStone, p.effectStone);
        g.hpStone += p.hpStone;
        g.dmgStone += p.dmgStone;
        g.effectStone += p.effectStone;
    };
    gold(p.goldReward);
    diamonds(p.diamondReward);
    extras();
    if (p.Goods() == GoodsId::GrowPack999) PlayerPrefs::SetInt(kBuyGrowPackState, 1);
    if (first) {
        // A good without an entry in the table gets a bonus of 0, which the helpers ignore.
        int bonus = firstPurchaseReward.count(p.Goods()) ? firstPurchaseReward.at(p.Goods()) : 0;
        if (IsGoldPack(p.Goods())) gold(bonus);
        else diamonds(bonus);
        extras();
    }
    switch (p.Goods()) {
        case GoodsId::skillPack199: stones(); break;
        case GoodsId::Stamina699:
            GetInfiniteStamina(1);
            g.unlimitedDays = 1;
            break;
        case GoodsId::ExtraValuePack2999:
            // The second round of a reward already paid above: a pack with 5000 gold ends at
            // 10000. Stamina, magic stones and book pages are not repeated. Promise states the
            // same doubling and the same two days, so the two must be changed together.
            gold(p.goldReward);
            diamonds(p.diamondReward);
            stones();
            GetInfiniteStamina(2);
            g.unlimitedDays = 2;
            break;
        default: break;
    }
    // Closes the first-purchase bonus, so the next CanDouble for this pack is false.
    SetEverBought(p, gc->storeProfiles);
    return g;
}

// Pays the thunder pack: the hero, then its gold and diamonds, each skipped when zero. It reads
// thunderPack directly, has no first-purchase bonus, and uses the context unchecked, so it must be
// reached through OnBuyComplete's checks.
GrantedGoods StoreConfig::OnBuyThunderSuccess() {
    GameContext* gc = GameContext::instance.get();
    UserProfiles& up = gc->userProfiles;
    CountPurchase(kThunderProductId);
    GrantedGoods g;
    g.productId = kThunderProductId;
    g.goods = GoodsId::ThunderPack;
    gc->UnlockChar(LEI_DIAN);
    g.lightningHero = true;
    FireBaseLog::LogGetCharEvent("role_unlock", LevelName(), "leidian", "iap");
    // The pack's gold and diamonds belong to the grant, whatever screen is open.
    if (thunderPack.goldReward > 0) {
        Credit(up.gold, thunderPack.goldReward);
        g.gold = thunderPack.goldReward;
        Resource(FireBaseLog::GET_GOLD, "gold", g.gold);
    }
    if (thunderPack.diamondReward > 0) {
        Credit(up.diamond, thunderPack.diamondReward);
        g.diamond = thunderPack.diamondReward;
        Resource(FireBaseLog::GET_GEM, "diamond", g.diamond);
    }
    gc->storeProfiles.isThunderPackSold = 1;
    PlayerPrefs::SetInt(kHasSoldLightning, 1);
    // The rotating offer and the start-up chain read it: the pack is offered no more.
    PlayerPrefs::SetInt(packageInTurnMgr::kThunderPurchasedKey, 1);
    return g;
}

// Pays out the saved gems and sets the bank to -1. A bank of 80 adds 80 diamonds; one at 0 or
// already at -1 adds none and sends no resource event, though the purchase is still counted.
GrantedGoods StoreConfig::OnPiggyWithdraw() {
    UserProfiles& up = GameContext::instance->userProfiles;
    CountPurchase(kPiggyProductId);
    GrantedGoods g;
    g.productId = kPiggyProductId;
    g.diamond = up.piggyBankGem > 0 ? up.piggyBankGem : 0;
    Credit(up.diamond, g.diamond);
    if (g.diamond > 0) FireBaseLog::LogResourceEvent(FireBaseLog::GET_GEM, LevelName(), "diamond", "piggybank", g.diamond);
    up.piggyBankGem = -1;
    return g;
}

// States what a pack would give without crediting anything, in the same form as a real grant. The
// first-purchase bonus is not part of it.
GrantedGoods StoreConfig::Promise(const Package& p) {
    // The extra-value pack pays its gold and diamonds twice over, with two unlimited days.
    const bool extra = p.Goods() == GoodsId::ExtraValuePack2999;
    const int times = extra ? 2 : 1;
    GrantedGoods g;
    g.productId = p.productID;
    g.goods = p.Goods();
    g.gold = p.goldReward * times;
    g.diamond = p.diamondReward * times;
    g.stamina = p.staminaReward;
    g.magicStone = p.magicStoneReward;
    g.bookPage = p.bookPageReward;
    g.hpStone = p.hpStone;
    g.dmgStone = p.dmgStone;
    g.effectStone = p.effectStone;
    g.unlimitedDays = p.Goods() == GoodsId::Stamina699 ? 1 : extra ? 2 : 0;
    g.lightningHero = p.Goods() == GoodsId::ThunderPack;
    return g;
}

void StoreConfig::GetInfiniteStamina(int day) {
    UserProfiles& up = GameContext::instance->userProfiles;
    // The clock is read once, so start and end are exactly the given number of days apart. Both
    // are stored as text in the user record.
    DateTime now = Clock::Now();
    up.isInfinitePower = 1;
    up.startDatetime = now.ToString();
    up.dueDatetime = now.AddDays(day).ToString();
    Log::Info("unlimited stamina for " + std::to_string(day) + (day == 1 ? " day" : " days"));
}

// Writes the marks that CanDouble and InitPackListData read. Either novice pack sets the one
// shared mark, plus a preference for the rotating offer. Goods that are neither novice, gold nor
// diamond packs leave no mark here.
void StoreConfig::SetEverBought(const Package& pack, StoreProfile& s) {
    int* gold[4] = {&s.isGold1Sold, &s.isGold2Sold, &s.isGold3Sold, &s.isGold4Sold};
    int* diamond[4] = {&s.isDiamond1Sold, &s.isDiamond2Sold, &s.isDiamond3Sold, &s.isDiamond4Sold};
    GoodsId g = pack.Goods();
    if (g == GoodsId::NovicePack199 || g == GoodsId::NovicePack499) {
        s.isNovicePackSold = 1;
        PlayerPrefs::SetInt(packageInTurnMgr::kNewbiePurchasedKey, 1);
    }
    else if (IsGoldPack(g)) *gold[int(g) - int(GoodsId::GoldPack199)] = 1;
    else if (IsDiamondPack(g)) *diamond[int(g) - int(GoodsId::diamondPack199)] = 1;
}
