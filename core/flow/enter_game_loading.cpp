/*
 * Runs a timed progress bar while the target scene loads with its activation held. Awake sets the
 * resting bar, Start begins the load and hands it to the Fill coroutine, and Fill lets the new
 * scene appear after its last wait.
 */
#include "core/flow/enter_game_loading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr float kLastStep = 0.9f;
}

void TimedLoadingScreen::Awake() {
    if (Slider* bar = loadingProgress.get()) bar->SetValue(kRestingBar);
}

void TimedLoadingScreen::Start() {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(targetScene_);
    if (!op) return;  // the scene manager logged it
    // Without this the scene would switch as soon as it had loaded, cutting the bar short.
    op->allowSceneActivation = false;
    StartCoroutine(Fill(std::move(op)));
}

void TimedLoadingScreen::SetBar(float value) {
    if (Slider* bar = loadingProgress.get()) bar->SetValue(value);
    if (Text* t = loadingProgressText.get()) t->text = std::to_string(std::lround(value * 100)) + "%";
}

Routine TimedLoadingScreen::Fill(std::shared_ptr<AsyncOperation> op) {
    while (progress < kLastStep) {
        // Whole hundredths, so the bar lands on 0.9 exactly after 45 to 90 steps.
        const int step = Random::Range(0, 2) == 0 ? 1 : 2;
        progress = float(std::lround(progress * 100) + step) / 100.0f;
        // progress starts at 0, so the bar rests at 0.089 until progress reaches 0.09 and never
        // drops back.
        SetBar(std::max(progress, kRestingBar));
        co_await NextFrame{};
    }
    co_await WaitForSeconds{0.2f};
    SetBar(1);
    co_await WaitForSeconds{0.8f};
    op->allowSceneActivation = true;
}
