/*
 * Drives a cloud dialog through its question, processing and finished states. ClickYes starts the
 * request and shows the busy state, Update polls the service until it has an outcome, and Close
 * drops a pending request and hides the window. The service's state is reached through static
 * calls and shared by both dialogs, so each dialog also keeps its own state_ to know where it
 * stands.
 */
#include "menu/settings/data_process_window.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/texts/static_text_language_selector.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
void Show(Component* part, bool on) {
    if (part) part->gameObject()->SetActive(on);
}
}  // namespace

void DataProcessWindowCtr::Start() { Wire(); }

void DataProcessWindowCtr::Wire() {
    // A second pass would add every listener again, and one tap would then act twice.
    if (wired_) return;
    wired_ = true;
    Ref<DataProcessWindowCtr> self(this);
    auto on = [&](const Ref<Button>& b, void (*fn)(DataProcessWindowCtr&)) {
        if (Button* btn = b.get())
            btn->onClick.AddListener([self, fn] {
                if (DataProcessWindowCtr* w = self.get()) fn(*w);
            });
    };
    on(mquest.yes, [](DataProcessWindowCtr& w) { w.ClickYes(); });
    on(mquest.no, [](DataProcessWindowCtr& w) { w.Close(); });
    on(mProcessing.cancel, [](DataProcessWindowCtr& w) { w.Cancel(); });
    // Close is called through the object, so the override runs: OK on the load dialog reaches
    // SyncDataWindowCtr::Close.
    on(mfinish.ok, [](DataProcessWindowCtr& w) { w.Close(); });
}

void DataProcessWindowCtr::setWindowDisplay(int state) {
    state_ = state;
    Show(mquest.quest.get(), state == mquest.id);
    Show(mquest.yes.get(), state == mquest.id);
    Show(mquest.no.get(), state == mquest.id);
    Show(mProcessing.cancel.get(), state == mProcessing.id);
    Show(mProcessing.processing.get(), state == mProcessing.id);
    Show(mfinish.finish.get(), state == mfinish.id);
    Show(mfinish.ok.get(), state == mfinish.id);
}

std::string DataProcessWindowCtr::OutcomeItem(CloudSaveService::State s) {
    using S = CloudSaveService::State;
    switch (s) {
        case S::Saved: return "key_cloudSaved";
        case S::Loaded: return "key_cloudLoaded";
        case S::NothingStored: return "key_cloudNothingStored";
        case S::Refused: return "key_cloudRefused";
        // The empty name makes Update stay in the busy state and ask again on its next run.
        default: return {};
    }
}

void DataProcessWindowCtr::Update() {
    if (state_ != mProcessing.id) return;
    const std::string item = OutcomeItem(CloudSaveService::CurrentState());
    if (item.empty()) return;
    if (Text* t = mfinish.finish.get())
        if (auto* sel = t->GetComponent<StaticTextLanguageSelector>()) {
            sel->languagePackageMemberName = item;
            sel->Init();
        }
    setWindowDisplay(mfinish.id);
}

void DataProcessWindowCtr::Close() {
    if (state_ == mProcessing.id) {
        CloudSaveService::Reset();
        Log::Info("cloud save: the request was dropped; a late answer is ignored");
    }
    // Whatever way it closes, the dialog's own back-key action goes with it.
    if (EscapeKeyCtr* keys = EscapeKeyCtr::Instance()) keys->RemoveDirections(gameObject());
    gameObject()->SetActive(false);
}

// The qualified call bypasses the override, so cancelling the load dialog cannot reach the
// restart.
void DataProcessWindowCtr::Cancel() { DataProcessWindowCtr::Close(); }

void SaveDataWindowCtr::ClickYes() {
    CloudSaveService::Save();
    setWindowDisplay(kProcessing);
}

void SyncDataWindowCtr::ClickYes() {
    // The question told the player the cloud progress replaces this device's.
    CloudSaveService::Load(true);
    setWindowDisplay(kProcessing);
}

void SyncDataWindowCtr::Close() {
    // Both conditions count. Loaded can remain from an earlier request while this dialog is still
    // at its question, and closing it then must not reload the game.
    const bool applied = State() == kFinished && CloudSaveService::CurrentState() == CloudSaveService::State::Loaded;
    // The base close comes first so that the back-key action is removed before the scene is
    // replaced.
    DataProcessWindowCtr::Close();
    if (!applied) return;
    Log::Info("cloud save: restarting on the loaded progress");
    SceneManager::LoadScene(kLoadingScene);
}
