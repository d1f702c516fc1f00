#pragma once
// The main menu's store page: three tabs (gold, diamonds, packs) of tiles built from the
// catalogue's lists, with prices, first-purchase marks and buy buttons, and a header that
// changes once the player has bought something. A buy button asks the catalogue to sell its
// row's product; the grant (whenever the host's answer comes) redraws the page and shows
// the pop-up of exactly what it granted.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "store/store_config.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv
class PurchaseSuccessPanel;

// The tab controller and the holder of the current lists.
class StoreCategory : public qv::Component {
public:
    static constexpr int kGold = 0, kDiamonds = 1, kPacks = 2;
    static inline qv::Ref<StoreCategory> Instance;

    StoreLists storeLists;
    std::array<qv::Ref<qv::GameObject>, 3> scrollviews;
    std::array<qv::Ref<qv::Button>, 3> categoryBtns;
    std::array<qv::Ref<qv::GameObject>, 3> tabOff, tabOn;  // each tab button's two looks
    qv::Ref<PurchaseSuccessPanel> successPanel;
    int openTab = kGold;

    void ClickCategoryButton(int id);
    void ClickPackageBtn();
    void ReGetStoreList();
    // After a grant: the lists, every tile and the header anew, then the pop-up.
    void OnGranted(const GrantedGoods& goods);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// A gold or diamond tile placed in the scene; its row is the one of its good.
class StoreItemCtr : public qv::Component {
public:
    enum class ItemType { coin = 0, diamond = 1, package = 2 };
    ItemType thisItemType = ItemType::coin;
    GoodsId m_goodsId = GoodsId::GoldPack199;
    qv::Ref<qv::GameObject> objHot;
    qv::Ref<qv::Text> m_extraReward;  // the first-purchase bonus
    qv::Ref<qv::Text> text1;          // the amount
    qv::Ref<qv::Text> text_price;
    qv::Ref<qv::Button> buy;
    qv::Ref<qv::GameObject> firstImage;
    StoreUIListItem itemInfo;
    bool hasRow = false;

    void FirstImageAnimation();
    // Takes the tile's row from the page's current lists and shows it.
    void RefreshItemInfo();
    int getExtraReward() const;
    void BuyGoods();

    void Awake() override;
    void Start() override;
};

// A pack tile, made from a template for one pack good.
class StoreBagsItemCtr : public qv::Component {
public:
    GoodsId goodsID = GoodsId::NovicePack199;
    struct TextChildRef {
        qv::Ref<qv::Text> name, diamond, coin, stamina, magicStone, bookPage, hpStone, dmgStone, effectStone, days,
            price;
    } childTextRef;
    qv::Ref<qv::Button> buyButton;
    qv::Ref<qv::GameObject> Discount;
    // Only the unlimited-stamina tile: what shows while the pack can be bought, and while
    // unlimited stamina runs.
    qv::Ref<qv::GameObject> buyObject, refreshNextTime;
    StoreUIListItem itemInfo;

    void Init(const StoreUIListItem& item);
    // The tile's purchase, as a tap without the sound.
    void RunPurchase();
    bool CanbuyStamina() const;
};

// The pack tab's list: one tile per pack row that can be bought and has a template.
class PackageGenerater : public qv::Component {
public:
    struct Template {
        GoodsId goods;
        std::string path;  // an object template registered under this path
    };
    static inline qv::Ref<PackageGenerater> Instance;
    std::vector<Template> storeBagsItems;
    // Where the tiles go: rows of `columns` cells from the list's top.
    qv::Vector2 cellSize{320, 236};
    qv::Vector2 spacing{20, 14};
    int columns = 2;
    std::vector<qv::Ref<qv::GameObject>> ItemGameObjectPool;

    void GenerateItem(const std::vector<StoreUIListItem>& list);
    void ClearItemPool();
    // The tile of a pack good on the list; null when the list shows none.
    StoreBagsItemCtr* TileOf(GoodsId goods) const;
    PackageGenerater* RegetStoreList();

    void Awake() override;
    void Start() override;
};

// The most-popular or best-price badge of a tile; it goes once the tile's bonus is used.
class StoreGoodsTagCtr : public qv::Component {
public:
    enum class TagType { None = 0, MostPopular = 1, BestPrice = 2 };
    TagType m_tag = TagType::None;
    qv::Ref<qv::GameObject> mostPopular, bestPrice;
    void TagSetFalse(bool isDouble);
};

// The page's header: the first-purchase offer before any purchase, the thanks after.
class StorePanelCtr : public qv::Component {
public:
    static inline const std::string HasBuySomeGoods = "AlreadyPurchase";
    qv::Ref<qv::GameObject> head1, head2;
    void initADIcon();
    void HasSpending();
    void Start() override;
    void OnEnable() override;
};
