#pragma once
// Copies the progress to the games service and back through the host: "saveSnapshot" with
// the JSON of CloudSaveData, answered by GameContext::OnSnapshotSaved; "loadSnapshot",
// answered by GameContext::OnSnapshotLoaded with the stored text or "nil".
//
// A loaded snapshot is outside input. It is applied only when a load was asked for, and
// only after every check passes (it reads as JSON, holds all three records, is no newer than
// this game's format, keeps every number in range, has a whole star string, and does not
// lower the progress unless the player agreed to that); then all of it is applied and saved
// in one step. A refused snapshot changes nothing and says why.
#include <string>

#include "core/cloud/cloud_save_data.h"

class CloudSaveService {
public:
    enum class State {
        Idle,
        Saving,         // asked the host to save, no answer yet
        Saved,
        Loading,        // asked the host to load, no answer yet
        Loaded,         // a snapshot was applied and saved
        NothingStored,  // the host holds no snapshot
        Refused,        // the snapshot failed a check; nothing changed (Reason says why)
    };

    // The record of the live state: the context's records, "Tutorial" and the potion stock.
    static CloudSaveData GetCurrentGameData();
    // Applies an already checked record through the context.
    static void SyncGameDataToLocal(const CloudSaveData& d);

    // Sends the current progress to the host.
    static void Save();
    // Asks the host for the stored snapshot. allowLowerProgress: the player confirmed that
    // the snapshot may replace more progress with less.
    static void Load(bool allowLowerProgress = false);

    // The host's answers (through the context's messages).
    static void OnSaved();
    static void OnLoaded(const std::string& text);

    // Reads and checks a snapshot against the live progress; false with the reason when it
    // must not be applied.
    static bool Parse(const std::string& text, bool allowLowerProgress, CloudSaveData& out, std::string& why);

    static State CurrentState() { return state_; }
    static const std::string& Reason() { return reason_; }
    // Back to idle with no request pending (a new session, tests).
    static void Reset();

private:
    static void Finish(State s, const std::string& why);
    static inline State state_ = State::Idle;
    static inline std::string reason_;
    static inline bool allowLower_ = false;
};
