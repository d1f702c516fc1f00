/*
 * Checks when and to whom queued host messages are delivered. The tests put a recording component
 * on a named object, queue messages directly or through the scripted host, then run frames by hand
 * and look at what arrived and in which frame. Queuing alone delivers nothing, so the number of
 * frames between sending and checking matters. The fixture starts each test with a clean engine,
 * which makes its first frame number 1.
 */
#include "platform/host/host_messages.h"

#include "platform/host/scripted_host.h"
#include "tests/host/host_test_util.h"

using namespace qv;
using namespace qvtest;

namespace {
// Sends a host message from inside its Update and notes what the receiver had by then.
struct SenderInUpdate : Component {
    MessageRecorder* receiver = nullptr;
    size_t seenAtLateUpdate = 0;
    // -1 means not sent yet; Update tests it so that one message goes out however many frames run.
    int sentAt = -1;
    void Update() override {
        if (sentAt >= 0) return;
        sentAt = Time::frameCount;
        HostSendMessage("GameContext", "OnDebug", "true");
    }
    // Runs after Update in the same frame, so a message delivered right away would already show in
    // the count.
    void LateUpdate() override {
        if (sentAt == Time::frameCount) seenAtLateUpdate = receiver->got.size();
    }
};

struct HostMessagesTest : HostFixture {};
}  // namespace

TEST_F(HostMessagesTest, MessageQueuedInAFrameArrivesAtTheStartOfTheNext) {
    auto* rec = Receiver();
    auto* sender = GameObject::Create("sender")->AddComponent<SenderInUpdate>();
    sender->receiver = rec;
    Frames(1);
    ASSERT_EQ(sender->sentAt, 1);
    EXPECT_EQ(sender->seenAtLateUpdate, 0u) << "delivered inside the frame that queued it";
    EXPECT_TRUE(rec->got.empty());
    Frames(1);
    ASSERT_EQ(rec->got.size(), 1u);
    EXPECT_EQ(rec->got[0].method, "OnDebug");
    EXPECT_EQ(rec->got[0].text, "true");
    EXPECT_EQ(rec->got[0].frame, 2);
}

// The message for frame 4 is queued between two that are due at once, yet it holds neither back:
// frame 1 delivers both in sending order, frames 2 and 3 bring nothing and frame 4 brings the last
// one.
TEST_F(HostMessagesTest, MessagesKeepTheirOrderAndWaitForTheirFrame) {
    auto* rec = Receiver();
    HostSendMessage("GameContext", "FetchParams", "level_reward:120");
    HostMessages::SendAt(4, "GameContext", "OnDebug", "false");
    HostSendMessage("GameContext", "FetchParams", "level_difficulty:2");
    Frames(1);
    ASSERT_EQ(rec->Texts("FetchParams"), (std::vector<std::string>{"level_reward:120", "level_difficulty:2"}));
    EXPECT_TRUE(rec->Texts("OnDebug").empty());
    Frames(2);
    EXPECT_TRUE(rec->Texts("OnDebug").empty());
    Frames(1);
    ASSERT_EQ(rec->Texts("OnDebug").size(), 1u);
    EXPECT_EQ(rec->got.back().frame, 4);
    EXPECT_EQ(HostMessages::Pending(), 0u);
}

TEST_F(HostMessagesTest, MissingObjectOrMethodIsLoggedAndDropped) {
    auto* rec = Receiver();
    HostSendMessage("StorePanel", "OnGetPurchasePrice", "{}");
    HostSendMessage("GameContext", "NoSuchMethod", "x");
    HostSendMessage("GameContext", "OnSnapshotSaved");
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no object named StorePanel"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchMethod"));
    // The good message behind them still arrives, and nothing is retried later.
    ASSERT_EQ(rec->got.size(), 1u);
    EXPECT_EQ(rec->got[0].method, "OnSnapshotSaved");
    EXPECT_EQ(HostMessages::Pending(), 0u);
}

// An inactive object is treated like a missing one, hence the same error text.
TEST_F(HostMessagesTest, InactiveObjectDoesNotReceive) {
    auto* rec = Receiver();
    rec->gameObject()->SetActive(false);
    HostSendMessage("GameContext", "OnDebug", "true");
    Frames(1);
    EXPECT_TRUE(rec->got.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no object named GameContext"));
}

TEST_F(HostMessagesTest, ScriptedHostSendsAtAChosenFrame) {
    auto host = std::make_unique<ScriptedHost>();
    // The raw pointer is taken before the move because Host owns the object afterwards. The host
    // is installed before SendAt, since setting a host drops queued messages.
    auto* scripted = host.get();
    Host::Set(std::move(host));
    auto* rec = Receiver();
    scripted->SendAt(3, "GameContext", "OnSnapshotLoaded", "nil");
    Frames(2);
    EXPECT_TRUE(rec->got.empty());
    Frames(1);
    ASSERT_EQ(rec->got.size(), 1u);
    EXPECT_EQ(rec->got[0].frame, 3);
    EXPECT_EQ(rec->got[0].text, "nil");
}

TEST_F(HostMessagesTest, SettingAHostDropsWhatTheOldOneQueued) {
    auto* rec = Receiver();
    HostSendMessage("GameContext", "OnDebug", "true");
    Host::Set(std::make_unique<ScriptedHost>());
    Frames(1);
    EXPECT_TRUE(rec->got.empty());
}
