// The shared reward pop-up in the real menu scene: its rows, the unlimited mark, the refused
// closes of a Wait, the flights and the one-shot after-close actions.
#include "menu/widgets/content_obj.h"
#include "menu/widgets/player_get_asset_display.h"
#include "menu_support.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
using namespace qv;
using Item = AwardsForPlayer::AwardItem;
using menutest::MenuTest;

struct RewardPopUpTest : MenuTest {
    PlayerGetAssetDisplay* Show(const AwardsForPlayer& bundle) {
        PlayerGetAssetDisplay* p = PlayerGetAssetDisplay::Find();
        if (p) p->SetTextDisplay(PlayerGetAssetDisplay::kPurchase)->SetActive()->SetAwardsContent(bundle)->SetContentsImageInfo();
        return p;
    }
    static ContentObj* Tile(Transform* row, int i) { return row->GetChild(i)->gameObject()->GetComponent<ContentObj>(); }
    static int Flying() {
        GameObject* canvas = GameObject::Find("Canvas");
        int n = 0;
        // The flying copies are active icons straight under the canvas.
        for (Image* img : canvas->GetComponentsInChildren<Image>())
            if (img->transform()->parent() == canvas->transform() && img->gameObject()->name.rfind("Icon", 0) == 0) ++n;
        return n;
    }
};

TEST_F(RewardPopUpTest, RowsFlightsAndOneShotActions) {
    LoadMenu();
    AwardsForPlayer bundle;
    bundle.Add(Item::coin, 500).Add(Item::greenStone, 10).Add(Item::stamina, 0);
    PlayerGetAssetDisplay* p = Show(bundle);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->IsShown());
    // Gold and stamina above (in that order), the stone below with the magicStone picture.
    ASSERT_EQ(p->content->childCount(), 2);
    ASSERT_EQ(p->stoneContainer->childCount(), 1);
    EXPECT_EQ(Tile(p->content.get(), 0)->m_text->text, "500");
    EXPECT_EQ(Tile(p->stoneContainer.get(), 0)->image->sprite, p->contentSprite.magicStone);
    // An amount of 0 shows the unlimited mark, no number.
    ContentObj* stamina = Tile(p->content.get(), 1);
    EXPECT_FALSE(stamina->m_text->gameObject()->activeSelf());
    EXPECT_TRUE(stamina->Infinite->activeSelf());

    int closed = 0;
    p->FullScreenClick().AddListener([&] { ++closed; });
    ASSERT_TRUE(Press("ScreenBtn"));
    EXPECT_FALSE(p->IsShown());
    EXPECT_EQ(p->content->childCount() + p->stoneContainer->childCount(), 0);
    Seconds(0.1);
    EXPECT_GT(Flying(), 0);  // five of each kind, one every 0.06 s
    Seconds(1.5);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(closed, 1);
    // A second close finds nothing to show and runs no action again.
    p->Close();
    Seconds(0.5);
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardPopUpTest, AWaitRefusesClosesForASecondAndNoFlightLeavesNoIcons) {
    LoadMenu();
    AwardsForPlayer newbie;
    newbie.Add(Item::coin, 500).Add(Item::greenStone, 10);
    PlayerGetAssetDisplay* p = Show(newbie);
    ASSERT_TRUE(p);
    p->SetFly(false)->Wait();
    ASSERT_TRUE(Press("ScreenBtn"));
    EXPECT_TRUE(p->IsShown());
    Seconds(1.1);
    ASSERT_TRUE(Press("ScreenBtn"));
    EXPECT_FALSE(p->IsShown());
    Seconds(0.1);
    EXPECT_EQ(Flying(), 0);
    EXPECT_TRUE(p->fly);  // back on for the next show
}

}  // namespace
