/*
 * Picks the scene that follows start-up from stored preferences and loads it behind a progress
 * bar. Start runs one of two coroutines, and both hold the loaded scene back, fill the bar and
 * then release it. The static playerHasPlayedGame, set at the end of the first timed pass through
 * NextScene, makes later passes follow the real load.
 */
#include "core/flow/loading_controller.h"

#include "core/contracts/back2_shop.h"
#include "core/contracts/quest_services.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "core/flow/logo_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr float kStorySeconds = 3.0f;
constexpr float kFirstVisitSeconds = 3.5f;
constexpr float kHeldLoadProgress = 0.9f;  // where a load with held activation waits
}  // namespace

void LoadingController::SetBar(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (Slider* bar = loadingProgress.get()) {
        bar->SetValue(value);
        // Read back so that the text shows what the slider holds, not what was asked for.
        value = bar->value();
    }
    // The cast cuts the fraction off: 0.999 shows 99/100.
    if (Text* t = loadingProgressText.get()) t->text = std::to_string(int(value * 100)) + "/100";
}

void LoadingController::Start() {
    SetBar(0);
    if (PlayerPrefs::GetInt(kWatchedPlotKey, 0) == 1) {
        StartCoroutine(NextScene());
    } else {
        // Recorded before the coroutine starts, so the comic to play is known when the story scene
        // comes up.
        QuestServices::Get().showComic(0, QuestServices::ComicType::start, false);
        StartCoroutine(OpeningStory());
    }
}

void LoadingController::PrepareForBattle() {
    Back2Shop::gotoDiamondShop = false;
    Back2Shop::gotoCoinShop = false;
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    gc->ApplyAllSpecialUpgrade();
    gc->UpdateStaminaRecover();
}

Routine LoadingController::OpeningStory() {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(kOpeningStoryScene);
    if (!op) co_return;  // the scene manager logged it
    op->allowSceneActivation = false;
    PrepareForBattle();
    // A held load waits at 0.9, so the timer is what normally ends this loop: at 60 frames a
    // second, about 180 steps of 0.0056.
    while (progress < 1 && op->progress < 1) {
        progress += Time::deltaTime / kStorySeconds;
        SetBar(progress);
        co_await NextFrame{};
    }
    co_await WaitForSeconds{0.2f};
    SetBar(1);
    op->allowSceneActivation = true;
}

Routine LoadingController::NextScene() {
    const bool tutorialBattleDone = PlayerPrefs::GetInt(GameContext::kTutorial1Key, 0) != 0;
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(tutorialBattleDone ? kMenuScene : kBattleScene);
    if (!op) co_return;
    op->allowSceneActivation = false;
    if (!tutorialBattleDone) {
        // Both flags are set before PrepareForBattle, which may create the context.
        GameContext::enterGame = true;
        GameContext::gaming = true;
        PrepareForBattle();
    }
    if (GameContext::playerHasPlayedGame) {
        if (LogoCtr* logo = FindObjectOfType<LogoCtr>(true)) logo->SetGameObjectFalse();
        for (;;) {
            SetBar(op->progress);
            // Progress stays at 0.9 while activation is held, so waiting for 1 here would loop for
            // ever.
            if (op->progress >= kHeldLoadProgress) break;
            co_await NextFrame{};
        }
        co_await WaitForSeconds{0.1f};
        SetBar(1);
        op->allowSceneActivation = true;
        co_return;
    }
    while (progress < 1 && op->progress < 1) {
        progress += Time::deltaTime / kFirstVisitSeconds;
        SetBar(progress);
        co_await NextFrame{};
    }
    co_await WaitForSeconds{0.1f};
    SetBar(1);
    op->allowSceneActivation = true;
    GameContext::playerHasPlayedGame = true;
}
