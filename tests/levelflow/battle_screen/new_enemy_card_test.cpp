// The new-enemy card in the real battle scene: the first time a kind enters the board the
// battle stops with its card, once per kind and across runs.
#include <cstdlib>
#include <filesystem>

#include "core/backkey/escape_key_ctr.h"
#include "core/flow/game_state_viewer.h"
#include "core/texts/language_id_record.h"
#include "core/texts/static_text_language_package_manager.h"
#include "levelflow/battle_ui/new_enemy_tips_ctr.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"
#include "tests/battle/battle_fixture.h"

using namespace battletest;
using namespace qv;

namespace {

struct NewEnemyCardTest : BattleTest {
    void SetUp() override {
        BattleTest::SetUp();
        Input::Install();
        Input::Reset();
        // The text manager the loading screen leaves behind for every scene.
        auto* texts = GameObject::Create("StaticTextLanguagePackageManager")->AddComponent<StaticTextLanguagePackageManager>();
        texts->UseShippedSheets();
        texts->NameToIndexMap(LanguageIDRecord::LanguageID);
    }
    NewEnemyTipsCtr* Card() const { return NewEnemyTipsCtr::Instance.get(); }
    // Frames until the card shows (at most limit).
    bool UntilCard(int limit = 900) {
        for (int i = 0; i < limit && !(Card() && Card()->IsShowing()); ++i) Frames(1);
        return Card() && Card()->IsShowing();
    }
    bool Gaming() const { return GameStateViewer::Instance()->gameState == GameState::Gaming; }
};

TEST_F(NewEnemyCardTest, AKindMetForTheFirstTimeStopsTheBattleWithItsCardOnce) {
    // Level 3 brings the bat (kind 1) in for the first time, with the slime met before.
    Level(3, Row("0,1,-1,-1,-1,-1;1,0,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1", "0,-1,-1,-1,-1,-1"));
    StartBattle();
    EXPECT_EQ(PlayerPrefs::GetInt("mobTips1", 0), 0);
    Gm()->IsUserInteractFinished = true;
    Gm()->startNextRound();
    Frames(40);
    EXPECT_EQ(PlayerPrefs::GetInt("mobTips1", 0), 1) << "marked when it enters, before the card";
    const int backActions = EscapeKeyCtr::Instance()->Count();
    ASSERT_TRUE(UntilCard());
    EXPECT_TRUE(Gaming());
    EXPECT_EQ(Card()->ShowingKind(), 1);
    EXPECT_EQ(Time::timeScale, 0.f) << "the battle is frozen";
    const Transform* card = Card()->transform()->Find(NewEnemyTipsCtr::kCardName);
    ASSERT_TRUE(card && card->gameObject()->activeInHierarchy());
    EXPECT_EQ(Card()->EnemyText.enemyName->text, "Bat");
    EXPECT_FALSE(Card()->EnemyText.enemyDesc->text.empty());
    EXPECT_EQ(Card()->confirmText->text, "Confirm");
    if (const char* dir = std::getenv("QV_CAPTURE_DIR")) {
        EXPECT_TRUE(SceneRenderer::CapturePng((std::filesystem::path(dir) / "new_enemy_card.png").string()));
    }

    // Its button closes it and the battle goes on.
    ASSERT_TRUE(qvtest::Press(NewEnemyTipsCtr::kConfirmName));
    Frames(1);
    EXPECT_FALSE(Card()->IsShowing());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), backActions) << "its back-key action went with it";

    // The bat comes again in the next round: no card.
    Gm()->IsUserInteractFinished = true;
    Gm()->startNextRound();
    Frames(300);
    EXPECT_FALSE(Card()->IsShowing());
    EXPECT_EQ(Card()->Times(), 2) << "closed at the start and once by the player";
}

TEST_F(NewEnemyCardTest, TheBackKeyClosesItAndTheCardSpeaksTheCurrentLanguage) {
    PlayerPrefs::SetInt(LanguageIDRecord::CURRENT_LAN_ID, 1);
    LanguageIDRecord::Reset();
    Level(5, Row("-1,-1,-1,-1,-1,-1", "7,-1,-1,-1,-1,-1"));
    StartBattle();
    ASSERT_TRUE(UntilCard());
    EXPECT_EQ(Card()->ShowingKind(), 7);
    EXPECT_EQ(Card()->EnemyText.enemyName->font, "MicroYaHei") << "the Chinese sheet's font";
    EXPECT_NE(Card()->EnemyText.enemyName->text, "Bomb imp");
    // The battle heeds the back key once its pause button shows.
    EscapeKeyCtr::pauseButtonShowing = [] { return true; };
    Input::FeedBack();
    Frames(2);
    EscapeKeyCtr::pauseButtonShowing = nullptr;
    EXPECT_FALSE(Card()->IsShowing());
    EXPECT_EQ(Time::timeScale, 1.f);
    PlayerPrefs::SetInt(LanguageIDRecord::CURRENT_LAN_ID, 0);
    LanguageIDRecord::Reset();
}

TEST_F(NewEnemyCardTest, OnTheFirstTutorialLevelNoCardOpensButTheKindIsMet) {
    Level(0, Row("-1,-1,-1,-1,-1,-1", "2,-1,-1,-1,-1,-1"));
    StartBattle();
    EXPECT_FALSE(UntilCard(600));
    EXPECT_EQ(PlayerPrefs::GetInt("mobTips2", 0), 1);
}

}  // namespace
