#pragma once
// The two cloud dialogs of the settings window: a question, a busy state while the games
// service works, and a finished state that tells what came of it. The save dialog sends the
// progress; the load dialog asks for the stored one, and once a snapshot was applied its
// close (button or back key alike) reloads the game, so every screen reads the restored
// progress. A dialog closed while the service is still busy drops the request, so a late
// answer changes nothing behind the player's back.
#include <string>

#include "core/cloud/cloud_save_service.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

class DataProcessWindowCtr : public qv::Component {
public:
    static constexpr int kQuestion = 0;
    static constexpr int kProcessing = 1;
    static constexpr int kFinished = 2;

    struct Quest {
        qv::Ref<qv::Text> quest;
        qv::Ref<qv::Button> yes, no;
        int id = kQuestion;
    };
    struct Processing {
        qv::Ref<qv::Button> cancel;
        qv::Ref<qv::Text> processing;
        int id = kProcessing;
    };
    struct Finish {
        qv::Ref<qv::Text> finish;  // carries a sheet selector; its item follows the outcome
        qv::Ref<qv::Button> ok;
        int id = kFinished;
    };
    Quest mquest;
    Processing mProcessing;
    Finish mfinish;

    // Shows each group's parts exactly when state is its id.
    void setWindowDisplay(int state);
    int State() const { return state_; }

    virtual void ClickYes() {}
    // Drops a request still pending, pops the dialog's back-key action and hides it.
    virtual void Close();
    // The busy state's cancel: the plain close, never the restart.
    void Cancel();

    void Start() override;
    void Update() override;

protected:
    // The sheet item telling the outcome of a finished request, or empty while it is busy.
    static std::string OutcomeItem(CloudSaveService::State s);

private:
    void Wire();
    int state_ = kQuestion;
    bool wired_ = false;
};

class SaveDataWindowCtr : public DataProcessWindowCtr {
public:
    void ClickYes() override;
};

class SyncDataWindowCtr : public DataProcessWindowCtr {
public:
    static constexpr int kLoadingScene = 1;
    void ClickYes() override;
    // After an applied snapshot the game restarts on it; otherwise the plain close.
    void Close() override;
};
