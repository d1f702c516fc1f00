/*
 * Reads the current level result each frame once the quiet time is over, counts one star for each
 * of three conditions met, and shows the count as lit star objects and a fill. Nothing is stored
 * between frames, so a condition that stops holding takes its star away again.
 */
#include "levelflow/battle_ui/star_progress.h"

#include "battle/level_result.h"
#include "battle/turn_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

using namespace qv;

void StarProgress::Awake() { instance_ = this; }

void StarProgress::Start() {
    if (Progress) Progress->fillAmount = OneStar;
}

int StarProgress::StarsOf(const LevelResult& result) {
    int kills = 0;
    return int(result.isWin) + int(result.IsKillEnough(kills)) + int(result.IsNoDamaged());
}

float StarProgress::FillFor(int stars) const {
    // Two stars read entry 1, which is 0.5 by default.
    if (stars <= 0 || stars > int(startProgress.size())) return 0;
    return startProgress[stars - 1];
}

void StarProgress::Update() {
    delay += Time::deltaTime;
    if (delay <= kQuietSeconds) return;
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm || !gm->currentLevelResult) return;
    Draw(StarsOf(*gm->currentLevelResult));
}

void StarProgress::Draw(int stars) {
    for (size_t i = 0; i < Star.size(); ++i)
        if (GameObject* s = Star[i].get()) {
            const bool on = int(i) < stars;
            // The object is switched only when its state differs.
            if (s->activeSelf() != on) s->SetActive(on);
        }
    if (Progress) Progress->fillAmount = FillFor(stars);
}
