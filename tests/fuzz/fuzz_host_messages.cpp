// Every message the host sends to the game, delivered to the live context object: the
// first byte picks the message, the rest is its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/context/game_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/templates/game_context_template.h"

namespace {
// The first input byte modulo the nine entries picks the name, so 14 gives index 5, OnDebug.
// Reordering or inserting names changes what already saved inputs do.
const char* const kMessages[] = {"OnBuyComplete",      "OnTransactionsUPdated",   "OnSnapshotLoaded",
                                 "OnSnapshotSaved",    "OnGoogleSignInCompleted", "OnDebug",
                                 "OnFacebookLoggedIn", "FetchParams",             "OnGetPurchasePrice"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, so whatever earlier inputs did to the context carries over into later
    // ones. The data folder is overridden before the prefs open and the context is created, and
    // the fixed clock keeps the starting date the same from run to run.
    static GameContext* gc = [] {
        qv::Log::SetStderrEnabled(false);
        std::string dir = std::filesystem::temp_directory_path() / "qv_fuzz_host";
        std::filesystem::create_directories(dir);
        qv::DataDir::SetOverride(dir);
        qv::PlayerPrefs::Open(dir);
        qv::PlayerPrefs::KeepInMemory("fuzzing");  // the folder is shared by every input
        qv::Clock::SetFake(qv::DateTime::FromParts(2026, 6, 10, 10, 0, 0));
        qv::Host::Set(std::make_unique<qv::ScriptedHost>());
        qv::scenes::RegisterGameContextTemplate();
        return GameContext::Instance();
    }();
    if (!gc) std::abort();
    qv::Log::ClearCaptured();
    // The selector byte must exist before data[0] is read; a one-byte input sends an empty text.
    if (size == 0) return 0;
    const char* message = kMessages[data[0] % std::size(kMessages)];
    qv::HostSendMessage("GameContext", message, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    // Sending just queues the message; this frame delivers it.
    qv::Engine::Frame(1.0 / 60);
    return 0;
}
