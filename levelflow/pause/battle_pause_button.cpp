/*
 * Opens the pause panel from a tap and tells the back key handler whether the button is visible.
 * Awake registers both the click listener and the static back key hook, and OnDestroy takes the
 * hook down. A tap passes only while the battle is undecided, and fills the star rows before
 * pausing.
 */
#include "levelflow/pause/battle_pause_button.h"

#include "battle/level_result.h"
#include "battle/turn_loop.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/contracts/quest_services.h"
#include "core/sounds/audio_manager.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/pause/battle_pause_panel.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;
}

Image* BattlePauseButton::image() const { return GetComponent<Image>(); }

void BattlePauseButton::Awake() {
    instance = this;
    if (Button* b = GetComponent<Button>()) {
        Ref<BattlePauseButton> self(this);
        b->onClick.AddListener([self] {
            if (BattlePauseButton* p = self.get()) p->OnClick();
        });
    }
    // The back key in battle waits for this button to be faded in.
    EscapeKeyCtr::pauseButtonShowing = [] {
        // The hook looks up the current instance at each call, so a missing, inactive or still
        // clear button answers false.
        BattlePauseButton* b = instance.get();
        return b && b->gameObject()->activeInHierarchy() && !b->ImageClear();
    };
}

void BattlePauseButton::Start() {
    // No pause in the first tutorials.
    gameObject()->SetActive(!QuestServices::Get().IsPrimeTutorial());
}

void BattlePauseButton::OnDestroy() {
    // If a newer button has taken over instance, its hook must survive this one's destruction.
    if (instance.get() != this) return;
    instance.reset();
    EscapeKeyCtr::pauseButtonShowing = nullptr;
}

bool BattlePauseButton::ImageClear() const {
    Image* img = image();
    // A button without an image counts as clear, so the back key is not heeded.
    return !img || img->color.a <= 0.f;
}

void BattlePauseButton::SetActive(bool active) {
    if (Image* img = image()) {
        img->SetEnabled(active);
        img->raycastTarget = active;
    }
    for (Transform* c : transform()->children()) c->gameObject()->SetActive(active);
}

void BattlePauseButton::OnClick() {
    Image* img = image();
    // SetActive(false) disables the image, and this also stops a click that arrives by another
    // way.
    if (img && !img->enabled()) return;
    BattlePausePanel* panel = battlePausePanel.get();
    TestGameManager* gm = TestGameManager::instance.get();
    // A battle already won or lost can't be paused.
    if (!panel || !gm || gm->isWin || gm->isLose) return;
    AudioManager::Instance()->Play(kClickSound);
    if (gm->currentLevelResult) {
        int count = 0;
        StarFlags flags = gm->currentLevelResult->GetStar(count);
        flags[0] = false;  // the battle is not won yet
        // Each row picks its flag by its own orderID. The rows are set before Pause, so the panel
        // opens with current stars.
        for (EnterGameTip* tip : panel->GetComponentsInChildren<EnterGameTip>(true))
            tip->SetBg_Spot_Star(tip->orderID, flags);
    }
    panel->Pause();
}
