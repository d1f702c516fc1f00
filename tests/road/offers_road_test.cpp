// The piggy bank on the road: a player whose bank holds 60 diamonds after four wins sees its
// icon on the menu, opens the panel (closed by its button and by the back key alike), breaks
// the bank through the sandbox billing, is paid once (the same result again pays nothing)
// and keeps the diamonds across a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/piggy_bank_icon.h"
#include "store/piggy_panel.h"
#include "store/purchase_ledger.h"
#include "store/store_config.h"
#include "tests/road/road_support.h"

namespace qvroad {
namespace {

void SandboxStore(DesktopHostOptions::Purchase o) {
    DesktopHostOptions opt;
    opt.purchase = o;
    Host::Set(std::make_unique<DesktopHost>(opt));
}

GameObject* Icon() {
    PiggyBankIcon* i = FindObjectOfType<PiggyBankIcon>(true);
    return i ? i->gameObject() : nullptr;
}

TEST_F(RoadTest, APiggyBankOfSixtyIsBrokenByOnePurchaseAndPaysOnce) {
    ReturningPlayer();
    // Eight levels won, the bank started at the fifth and fed by the next three.
    UserProfiles& p = Profile();
    p.curLevelIndex = 8;
    for (int i = 0; i < 8; ++i) p.encodedLevelResult[size_t(i)] = '7';
    p.piggyBankGem = 60;
    GameContext::Instance()->SaveAll();
    Restart();
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneRenderer::ClearPlaceholders();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    const int diamonds = Profile().diamond;
    ASSERT_EQ(Profile().piggyBankGem, 60);
    ASSERT_TRUE(Shown(Icon()));

    // Opened and closed by its button, then by the back key: the same either way.
    PiggyPanel* panel = PiggyPanel::Instance.get();
    ASSERT_NE(panel, nullptr);
    const int stack = EscapeKeyCtr::Instance()->Count();
    ASSERT_TRUE(Press("piggybankicon"));
    Step(10);
    ASSERT_TRUE(Shown(panel->gameObject()));
    EXPECT_EQ(panel->gemText->text, "60 diamonds");
    EXPECT_EQ(panel->percentText->text, "60%");
    EXPECT_TRUE(panel->buyButton->interactable);
    Capture("road_piggy_panel.png");
    ASSERT_TRUE(Press("PiggyClose"));
    Step(5);
    EXPECT_FALSE(Shown(panel->gameObject()));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack);
    ASSERT_TRUE(Press("piggybankicon"));
    Step(5);
    Input::FeedBack();
    Step(5);
    EXPECT_FALSE(Shown(panel->gameObject()));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack);

    // Broken open: every gem paid, the bank and its icon gone.
    ASSERT_TRUE(Press("piggybankicon"));
    Step(5);
    ASSERT_TRUE(Press("PiggyPayment"));
    Step(10);
    EXPECT_EQ(Profile().diamond, diamonds + 60);
    EXPECT_EQ(Profile().piggyBankGem, -1);
    EXPECT_FALSE(Shown(panel->gameObject()));
    EXPECT_FALSE(Shown(Icon()));
    Capture("road_piggy_broken.png");

    // The same result again, and a late one for a bank that no longer exists: nothing.
    StoreProfile& store = GameContext::Instance()->storeProfiles;
    ASSERT_EQ(PurchaseLedger::GrantedCount(store), 1);
    HostSendMessage(host::kContextObject, host::kOnBuyComplete,
                    R"({"productId":"quorvel.1.99.goldpig","receipt":"","signature":"","orderId":")" +
                        store.grantedOrders + "\"}");
    Step(5);
    EXPECT_EQ(Profile().diamond, diamonds + 60);
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());

    Restart();
    EXPECT_EQ(Profile().diamond, diamonds + 60);
    EXPECT_EQ(Profile().piggyBankGem, -1);
}

}  // namespace
}  // namespace qvroad
