/*
 * Installs service implementations behind their static Set and Get, calls them as a game would,
 * and steps the host with Frames to see which callbacks arrive and when. Adverts, pushes and
 * notification taps are queued by the call and delivered once a frame runs, so the tests check
 * state before and after stepping. Set takes ownership, so a raw pointer is kept beforehand to
 * reach the controls of the concrete class. The installed service is shared by the whole process,
 * which is why the advert and push tests end with Set(nullptr). Analytics and attribution are
 * checked through the log file instead.
 */
#include <memory>

#include "platform/engine/clock.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/desktop_advert_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/local_notifications.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "tests/host/host_test_util.h"

using namespace qv;
using namespace qvtest;

namespace {
// The two ids differ so that a lookup by the wrong unit or format shows up as a failure.
const std::string kRewarded = "5c244c3144a2395b0a2a611bbc3b789b";
const std::string kInterstitial = "fa1923f390b34e8f69d0a40bd18cf28d";

// Everything the advert service reports, as "Event:unit" with the frame it arrived in.
struct AdLog {
    std::vector<std::string> events;
    std::vector<int> frames;
    // The callbacks hold a pointer to this log, so it must stay in place for as long as the
    // service can fire them. The add lambda is copied into each callback and may go out of scope
    // here.
    void Wire(AdService& s) {
        auto add = [this](const std::string& e) {
            events.push_back(e);
            frames.push_back(Time::frameCount);
        };
        auto& c = s.callbacks;
        c.onSdkInitialized = [add](const std::string& u) { add("SdkInitialized:" + u); };
        c.onInterstitialLoaded = [add](const std::string& u) { add("InterstitialLoaded:" + u); };
        c.onInterstitialFailed = [add](const std::string& u, int) { add("InterstitialFailed:" + u); };
        c.onInterstitialDismissed = [add](const std::string& u) { add("InterstitialDismissed:" + u); };
        c.onRewardedLoaded = [add](const std::string& u) { add("RewardedLoaded:" + u); };
        c.onRewardedFailed = [add](const std::string& u, int) { add("RewardedFailed:" + u); };
        c.onRewardedPlayFailed = [add](const std::string& u, int) { add("RewardedPlayFailed:" + u); };
        c.onRewardedExpired = [add](const std::string& u) { add("RewardedExpired:" + u); };
        c.onRewardedReward = [add](const std::string& u, const std::string&, float) { add("Reward:" + u); };
        c.onRewardedClosed = [add](const std::string& u) { add("RewardedClosed:" + u); };
        c.onImpression = [add](const std::string& u, const std::string& json) {
            // The suffix marks an impression whose JSON does not name its own unit. Counting the
            // plain prefix matches both forms, so a test also counts ":nojson" and expects 0.
            add("Impression:" + u + (json.find("\"adUnitId\":\"" + u + "\"") != std::string::npos ? "" : ":nojson"));
        };
    }
    // Matches at the start of the entry only. The colon matters: "Reward:" does not count
    // "RewardedClosed:" or "RewardedLoaded:".
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

struct DesktopAdvertTest : HostFixture {
    DesktopAdService* ads = nullptr;
    AdLog log;
    void SetUp() override {
        HostFixture::SetUp();
        // The advert length in seconds; the frame counts in the tests below are chosen around it
        // at 60 frames a second.
        auto s = std::make_unique<DesktopAdService>(3.0);
        ads = s.get();
        AdService::Set(std::move(s));
        log.Wire(*ads);
        ads->Initialize(kRewarded);
        ads->RequestRewarded(kRewarded);
        ads->RequestInterstitial(kInterstitial);
        // Requests have been made but no frame has run, so nothing may count as loaded yet. The
        // single frame that follows delivers the three queued events.
        EXPECT_FALSE(ads->HasRewardedLoaded(kRewarded)) << "loaded before its event";
        Frames(1);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the service is uninstalled while the host and the log are still
        // there.
        AdService::Set(nullptr);
        HostFixture::TearDown();
    }
};
}  // namespace

TEST_F(DesktopAdvertTest, EventsArriveBetweenFramesAndMarkUnitsLoaded) {
    // Comparing the whole vector also fixes the order, which is that of the calls in SetUp, and
    // rules out extra events.
    EXPECT_EQ(log.events, (std::vector<std::string>{"SdkInitialized:" + kRewarded, "RewardedLoaded:" + kRewarded,
                                                    "InterstitialLoaded:" + kInterstitial}));
    EXPECT_TRUE(ads->HasRewardedLoaded(kRewarded));
    EXPECT_TRUE(ads->IsInterstitialReady(kInterstitial));
    EXPECT_FALSE(ads->HasRewardedLoaded(kInterstitial));
}

TEST_F(DesktopAdvertTest, RewardedAdvertPaysOnlyWhenItRunsToTheEnd) {
    Time::timeScale = 0;  // a paused game still runs the advert on unscaled time
    ads->ShowRewarded(kRewarded);
    EXPECT_TRUE(ads->AdvertShowing());
    EXPECT_FALSE(ads->HasRewardedLoaded(kRewarded)) << "a shown advert is used up";
    Frames(170);  // 2.83 s
    EXPECT_TRUE(ads->AdvertShowing());
    EXPECT_EQ(log.Count("Impression:" + kRewarded), 1);
    EXPECT_EQ(log.Count("Impression:" + kRewarded + ":nojson"), 0);
    EXPECT_EQ(log.Count("Reward:"), 0);
    // 185 frames in total are about 3.08 s, just past the 3 s length, so the end falls within
    // these 15 frames.
    Frames(15);
    EXPECT_FALSE(ads->AdvertShowing());
    ASSERT_EQ(log.Count("Reward:" + kRewarded), 1);
    ASSERT_EQ(log.Count("RewardedClosed:" + kRewarded), 1);
    // The two asserts above guarantee at least two entries, so the subtraction cannot wrap around.
    EXPECT_EQ(log.events[log.events.size() - 2], "Reward:" + kRewarded) << "reward before close";

    // Left early: closed, never paid.
    ads->RequestRewarded(kRewarded);
    Frames(1);
    ads->ShowRewarded(kRewarded);
    // Closes after 1 s of 3. The 300 frames after that are 5 s, longer than a full advert, so a
    // timer left running would have paid by then. The reward count stays at 1 from the first
    // showing, while the close count rises to 2.
    Frames(60);
    ads->Close();
    EXPECT_FALSE(ads->AdvertShowing());
    Frames(300);
    EXPECT_EQ(log.Count("Reward:"), 1);
    EXPECT_EQ(log.Count("RewardedClosed:"), 2);
}

TEST_F(DesktopAdvertTest, ShowWithoutAdvertOrOverAnotherFails) {
    // This unit was never requested, so the show fails for want of an advert. The other failure
    // comes from the rewarded show two lines down, giving the 2 counted after one frame.
    ads->ShowRewarded("0000");
    ads->ShowInterstitial(kInterstitial);
    ads->ShowRewarded(kRewarded);  // the interstitial is on screen
    Frames(1);
    EXPECT_EQ(log.Count("RewardedPlayFailed:"), 2);
    EXPECT_EQ(ads->showingFormat(), DesktopAdService::Format::Interstitial);
    // With the frame above this makes 201 frames, about 3.35 s, enough for the interstitial to
    // finish and be used up.
    Frames(200);
    EXPECT_EQ(log.Count("InterstitialDismissed:" + kInterstitial), 1);
    EXPECT_FALSE(ads->IsInterstitialReady(kInterstitial));
    EXPECT_TRUE(ads->HasRewardedLoaded(kRewarded)) << "a refused show leaves the advert loaded";
}

TEST_F(HostFixture, ScriptedAdvertServiceRecordsAndFiresAtChosenFrames) {
    auto s = std::make_unique<ScriptedAdService>();
    auto* ads = s.get();
    AdService::Set(std::move(s));
    AdLog log;
    log.Wire(*ads);
    // Availability is set by hand here; no request or load event is needed before the show.
    ads->rewardedLoaded = true;
    EXPECT_TRUE(AdService::Get().HasRewardedLoaded(kRewarded));
    ads->ShowRewarded(kRewarded);
    EXPECT_TRUE(ads->AdvertShowing());
    // Close before reward, the order the game must survive.
    ads->FireAt(3, {AdEventKind::RewardedClosed, kRewarded});
    AdEvent reward{AdEventKind::RewardedReward, kRewarded};
    reward.label = "coins";
    reward.amount = 1;
    ads->FireAt(5, reward);
    Frames(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"RewardedClosed:" + kRewarded}));
    EXPECT_EQ(log.frames, (std::vector<int>{3}));
    EXPECT_FALSE(ads->AdvertShowing());
    Frames(2);
    EXPECT_EQ(log.frames, (std::vector<int>{3, 5}));
    EXPECT_EQ(ads->Count("ShowRewarded"), 1);
    // The log is a local that the callbacks point to, so the service is uninstalled before it goes
    // out of scope.
    AdService::Set(nullptr);
}

TEST_F(HostFixture, AnalyticsAndAttributionLandInTheEventLog) {
    auto& analytics = GameAnalytics::Get();
    auto& attribution = AttributionService::Get();
    analytics.DesignEvent("Main_shop");
    analytics.DesignEvent("ReachDoublehitlevel", 2.0f);
    analytics.ProgressionEvent(ProgressionStatus::Complete, "002", "006");
    analytics.Business({"USD", 499, "Gold pack", "gold_1", "shop", "secret-receipt", "secret-signature"});
    attribution.TrackEvent(AttributionEvent::Token("77b7ww"));
    attribution.TrackEvent(AttributionEvent::Revenue("g1nkhh", 4.99, "USD", "SANDBOX.1"));
    attribution.TrackAdRevenue(AttributionService::kMediationSource, "{\"adUnitId\":\"x\"}");

    auto lines = ReadLines(dir + "/events.jsonl");
    // Seven calls give seven lines in call order. This must be an assert, because the loop uses
    // the line index to read the seven-entry expected array.
    ASSERT_EQ(lines.size(), 7u);
    const char* expected[] = {
        R"("channel":"analytics")",   R"("value":2.0)",          R"("status":"complete")",
        R"("hasReceipt":true)",        R"("token":"77b7ww")",     R"("transactionId":"SANDBOX.1")",
        R"("kind":"ad_revenue")",
    };
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    // Both the receipt and the signature passed in begin with "secret", so one search covers the
    // two. The line carries just the hasReceipt flag.
    EXPECT_EQ(lines[3].find("secret"), std::string::npos) << "receipts stay out of the log";
    EXPECT_NE(lines[5].find(R"("revenue":4.99)"), std::string::npos);
}

TEST_F(HostFixture, NotificationsAreLoggedWithDueTimeCancelledAndTapped) {
    // 23:30 plus 19.5 hours is 43:00, which is 19:00 on the next day. The fixed clock makes that
    // due time exact.
    Clock::SetFake(DateTime::FromParts(2026, 3, 4, 23, 30, 0));
    // Get still returns a service after this, so the test works with the default one and not one
    // installed earlier.
    LocalNotifications::Set(nullptr);
    auto& n = LocalNotifications::Get();
    auto* rec = Receiver("Notifier");
    LocalNotification reminder;
    reminder.id = 2;
    reminder.delaySeconds = 19.5 * 3600;
    reminder.title = "Your homeland is being attacked!";
    // The first field is the id that Tap looks up and that OnAction receives; the last must equal
    // the name given to Receiver above.
    reminder.actions = {{"24h", "title", "Notifier"}};
    n.Schedule(reminder);
    EXPECT_TRUE(Log::Contains("notification 2 due 2026-03-05 19:00:00"));
    ASSERT_EQ(n.pending().count(2), 1u);
    EXPECT_EQ(n.pending().at(2).due, DateTime::FromParts(2026, 3, 5, 19));

    // "Friday" is not an action of this notification, so the tap is refused and sends nothing: the
    // receiver ends up with the single text "24h".
    EXPECT_FALSE(n.Tap(2, "Friday"));
    EXPECT_TRUE(n.Tap(2, "24h"));
    Frames(1);
    EXPECT_EQ(rec->Texts("OnAction"), (std::vector<std::string>{"24h"}));

    n.Cancel(2);
    n.Cancel(6);  // never scheduled: nothing to do
    EXPECT_TRUE(n.pending().empty());
    // The same tap succeeded before the cancel, so it is the missing entry that refuses it now.
    EXPECT_FALSE(n.Tap(2, "24h"));
    // The fake time is static and would otherwise carry over into later tests.
    Clock::UseReal();
}

TEST_F(HostFixture, PushNotificationsReachTheHandlersBetweenFrames) {
    auto s = std::make_unique<ScriptedPushService>();
    auto* push = s.get();
    PushService::Set(std::move(s));
    std::vector<std::string> got;
    push->Initialize("85a70696-84ea-4869-9296-a14b65c6e81f",
                     {[&](const PushNotification& p) { got.push_back("received:" + p.body); },
                      [&](const PushOpened& o) { got.push_back("opened:" + o.notification.additionalDataJson); },
                      [&](const std::string& click) { got.push_back("click:" + click); }});
    push->Receive({"t", "hello", ""});
    push->Open({{"t", "hello", "{\"a\":1}"}, "open"});
    push->ClickInApp("store");
    // The log line is written at once, while the handlers wait for the next frame. They then run
    // in the order of the three calls, each with a different part of its event: body, extra JSON
    // and click name.
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(Log::Contains("push: received"));
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"received:hello", "opened:{\"a\":1}", "click:store"}));
    EXPECT_EQ(push->appIds.size(), 1u);
    // The handlers capture got by reference, so the service holding them is uninstalled before
    // that vector is destroyed.
    PushService::Set(nullptr);
}
