/*
 * Checks two host implementations through the same Host interface: the desktop one, which works
 * from settings, LANG and files in the data folder, and the scripted one, which records calls and
 * gives prepared answers. A call can return a value at once or queue a message for a game object.
 * Queued messages show up when a frame runs, so those tests create a receiver, make the call and
 * then step a frame. Each test has its own data folder, so no events or snapshots are left from
 * another.
 */
#include "platform/host/host.h"

#include <set>

#include "platform/host/desktop_host.h"
#include "platform/host/event_log.h"
#include "platform/host/host_names.h"
#include "platform/host/scripted_host.h"
#include "tests/host/host_test_util.h"

using namespace qv;
using namespace qvtest;
namespace h = qv::host;

namespace {
// Both helpers install a new host and return a reference to it. Host owns the object, so the
// reference is good until the next Host::Set. Installing also drops queued messages, so use the
// helpers before the calls under test.
struct HostTest : HostFixture {
    DesktopHost& Desktop(DesktopHost::Options o = {}) {
        auto d = std::make_unique<DesktopHost>(std::move(o));
        auto* p = d.get();
        Host::Set(std::move(d));
        return *p;
    }
    ScriptedHost& Scripted() {
        auto s = std::make_unique<ScriptedHost>();
        auto* p = s.get();
        Host::Set(std::move(s));
        return *p;
    }
};

// Cuts a string value out of compact JSON by searching for the quoted key, the colon and the
// opening quote. The 4 stands for three quotes and the colon: in {"signature":"SANDBOX"} the match
// is at 1, so the value starts at 1 + 9 + 4 = 14. An absent key gives an empty string, and so does
// a value that is not a string.
std::string Member(const std::string& json, const std::string& key) {
    auto k = json.find("\"" + key + "\":\"");
    if (k == std::string::npos) return {};
    auto start = k + key.size() + 4;
    return json.substr(start, json.find('"', start) - start);
}
}  // namespace

TEST_F(HostTest, DefaultHostIsTheDesktopOne) {
    EXPECT_NE(dynamic_cast<DesktopHost*>(&Host::Get()), nullptr);
    Scripted();
    EXPECT_NE(dynamic_cast<ScriptedHost*>(&Host::Get()), nullptr);
    // Null brings back the default host, which the fixture's SetUp relies on.
    Host::Set(nullptr);
    EXPECT_NE(dynamic_cast<DesktopHost*>(&Host::Get()), nullptr);
}

TEST_F(HostTest, UnknownCallLogsAnErrorAndReturnsNothing) {
    // Both hosts behave alike.
    for (int which = 0; which < 2; ++which) {
        if (which == 0) Desktop();
        else Scripted();
        // Cleared for each host so that the count of 3 below covers just the unknown method, the
        // unknown class and the unknown activity method.
        Log::ClearCaptured();
        EXPECT_FALSE(Host::Get().CallStatic(h::kBillingClass, "refundItem", {std::string("x")}));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "quorvel.KelPurchase.refundItem")) << which;
        EXPECT_FALSE(Host::Get().CallStatic("quorvel.Nothing", "LogEvent"));
        EXPECT_FALSE(Host::Get().Call(Host::Get().CurrentActivity(), "formatDisk"));
        EXPECT_EQ(Log::Count(LogLevel::Error), 3) << which;
        // A known call without a result is no error.
        Log::ClearCaptured();
        EXPECT_FALSE(Host::Get().CallStatic(h::kActivityClass, h::kRateUs));
        EXPECT_EQ(Log::Count(LogLevel::Error), 0) << which;
    }
}

TEST_F(HostTest, ScriptedHostRecordsCallsAndAnswersAPurchase) {
    auto& host = Scripted();
    auto* rec = Receiver();
    // The handler runs inside CallStatic and queues the purchase result, while nullopt makes the
    // call itself return nothing. It reads argument 0, so the call has to pass a product id.
    host.OnCall(h::kBillingClass, h::kPurchaseItem, [](const HostCall& c) -> std::optional<HostValue> {
        HostSendMessage(h::kContextObject, h::kOnBuyComplete,
                        "{\"productId\":\"" + *ArgString(c.args, 0) + "\",\"orderId\":\"T-1\"}");
        return std::nullopt;
    });
    host.Answer(h::kActivityClass, h::kIsFacebookLoggedIn, true);

    // Moves the counter to 1, so the recorded call frame differs from the value before any frame;
    // the answer then arrives in frame 2.
    Frames(1);
    EXPECT_FALSE(Host::Get().CallStatic(h::kBillingClass, h::kPurchaseItem, {std::string("quorvel.vip7.499")}));
    EXPECT_EQ(HostBool(Host::Get().Call(Host::Get().CurrentActivity(), h::kIsFacebookLoggedIn)), true);
    ASSERT_EQ(host.Count(h::kBillingClass, h::kPurchaseItem), 1);
    const HostCall* call = host.Last(h::kBillingClass, h::kPurchaseItem);
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->isStatic);
    EXPECT_EQ(call->frame, 1);
    EXPECT_EQ(call->args, (HostArgs{std::string("quorvel.vip7.499")}));
    EXPECT_FALSE(host.Last(h::kActivityClass, h::kIsFacebookLoggedIn)->isStatic);
    EXPECT_TRUE(rec->got.empty());

    Frames(1);
    ASSERT_EQ(rec->Texts(h::kOnBuyComplete),
              (std::vector<std::string>{"{\"productId\":\"quorvel.vip7.499\",\"orderId\":\"T-1\"}"}));
}

TEST_F(HostTest, ScriptedHostDefaultsAndMessageAnswers) {
    auto& host = Scripted();
    auto* rec = Receiver();
    host.AnswerWithMessage(h::kActivityClass, h::kQueryDebugMode, h::kContextObject, h::kOnDebug, "true");
    auto locale = HostObjectOf(Host::Get().CallStatic(h::kLocaleClass, h::kGetDefault));
    ASSERT_TRUE(locale);
    EXPECT_EQ(HostString(Host::Get().Call(*locale, h::kGetLanguage)), "en");
    // A later Answer replaces the default "en", even for a locale object handed out before it.
    host.Answer(h::kLocaleClass, h::kGetLanguage, std::string("zh"));
    EXPECT_EQ(HostString(Host::Get().Call(*locale, h::kGetLanguage)), "zh");
    Host::Get().CallStatic(h::kActivityClass, h::kQueryDebugMode);
    Host::Get().OpenURL("https://quorvel.example/terms");
    EXPECT_EQ(host.OpenedUrls(), (std::vector<std::string>{"https://quorvel.example/terms"}));
    Frames(1);
    EXPECT_EQ(rec->Texts(h::kOnDebug), (std::vector<std::string>{"true"}));
}

TEST_F(HostTest, RelayEventLandsInTheEventLog) {
    Desktop();
    Host::Get().CallStatic(h::kAnalyticsClass, "LogLevelEvent", {std::string("level_start"), std::string("level_12")});
    Host::Get().CallStatic(h::kAnalyticsClass, "LogResourceEvent",
                           {std::string("get_gold"), std::string("level_3"), std::string("gold"),
                            std::string("iap"), 300});
    // Read without stepping a frame: the events are in the file by the time the calls return. The
    // 300 stays a bare number in the args array while the strings are quoted.
    auto lines = ReadLines(dir + "/events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"channel\":\"relay\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"kind\":\"LogLevelEvent\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"event\":\"level_start\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"args\":[\"level_start\",\"level_12\"]"), std::string::npos);
    EXPECT_NE(lines[1].find("\"args\":[\"get_gold\",\"level_3\",\"gold\",\"iap\",300]"), std::string::npos)
        << lines[1];
    EXPECT_EQ(EventLog::Path(), dir + "/events.jsonl");
}

// LANG is read when the default locale is asked for, not when the host is created, so one host
// serves the whole table. The part from a dot or @ on is dropped and the rest splits at the
// underscore: "de_DE@euro" gives de, DE and de_DE. "C", "POSIX" and an empty value give en without
// a country.
TEST_F(HostTest, LocaleComesFromLang) {
    Desktop();
    struct Case {
        const char* lang;
        const char* language;
        const char* country;
        const char* text;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru", "RU", "ru_RU"}, {"zh_TW", "zh", "TW", "zh_TW"}, {"zh_CN.GB18030", "zh", "CN", "zh_CN"},
        {"de_DE@euro", "de", "DE", "de_DE"},  {"fr", "fr", "", "fr"},          {"C", "en", "", "en"},
        {"", "en", "", "en"},                 {"POSIX", "en", "", "en"},
    };
    const char* old = std::getenv("LANG");
    // Copied because setenv may invalidate the pointer getenv returned. The null case is kept
    // apart so that an unset LANG is unset again afterwards.
    std::string saved = old ? old : "";
    for (const auto& c : cases) {
        ::setenv("LANG", c.lang, 1);
        auto locale = HostObjectOf(Host::Get().CallStatic(h::kLocaleClass, h::kGetDefault));
        ASSERT_TRUE(locale) << c.lang;
        EXPECT_EQ(HostString(Host::Get().Call(*locale, h::kGetLanguage)), c.language) << c.lang;
        EXPECT_EQ(HostString(Host::Get().Call(*locale, h::kGetCountry)), c.country) << c.lang;
        EXPECT_EQ(HostString(Host::Get().Call(*locale, h::kToString)), c.text) << c.lang;
    }
    if (old) ::setenv("LANG", saved.c_str(), 1);
    else ::unsetenv("LANG");
    DesktopHost::Options o;
    o.locale = "ru_RU.UTF-8";
    Desktop(o);
    auto locale = HostObjectOf(Host::Get().CallStatic(h::kLocaleClass, h::kGetDefault));
    EXPECT_EQ(HostString(Host::Get().Call(*locale, h::kGetLanguage)), "ru");
}

TEST_F(HostTest, SnapshotLoadAnswersNilThenTheSavedRecord) {
    Desktop();
    auto* rec = Receiver();
    auto activity = Host::Get().CurrentActivity();
    // Nothing has been saved in this test's folder yet, so the answer is the text nil.
    Host::Get().Call(activity, h::kLoadSnapshot);
    Frames(1);
    EXPECT_EQ(rec->Texts(h::kOnSnapshotLoaded), (std::vector<std::string>{"nil"}));

    const std::string record = "{\"TutorialPrgress\":7,\"userProfile\":{\"gold\":120}}";
    Host::Get().Call(activity, h::kSaveSnapshot, {record});
    Frames(1);
    EXPECT_EQ(rec->Texts(h::kOnSnapshotSaved).size(), 1u);

    // A new host (a later run) reads the same file.
    Desktop();
    // The receiver outlives the host change, so its list still holds the first answer and the
    // record is appended to it.
    Host::Get().Call(activity, h::kLoadSnapshot);
    Frames(1);
    EXPECT_EQ(rec->Texts(h::kOnSnapshotLoaded), (std::vector<std::string>{"nil", record}));
    EXPECT_EQ(ReadFile(DesktopHost::SnapshotPath()), record);
}

TEST_F(HostTest, SandboxPurchaseAnswersWithUniqueOrders) {
    UseSettings(R"({"billing":{"price_object":"Store","sandbox_prices":{"quorvel.1.99.goldpig":"US$1.99"}}})");
    Desktop();  // no window: confirmed on its own
    auto* rec = Receiver();
    // The same product is bought twice, so the order ids can differ just by purchase and not by
    // product.
    Host::Get().CallStatic(h::kBillingClass, h::kPurchaseItem, {std::string("quorvel.1.99.goldpig")});
    Host::Get().CallStatic(h::kBillingClass, h::kPurchaseItem, {std::string("quorvel.1.99.goldpig")});
    EXPECT_TRUE(Log::Contains("confirmed"));
    Frames(1);
    auto results = rec->Texts(h::kOnBuyComplete);
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results) {
        EXPECT_EQ(Member(r, "productId"), "quorvel.1.99.goldpig") << r;
        EXPECT_NE(r.find("\"receipt\":"), std::string::npos);
        EXPECT_EQ(Member(r, "signature"), "SANDBOX");
    }
    EXPECT_FALSE(Member(results[0], "orderId").empty());
    EXPECT_NE(Member(results[0], "orderId"), Member(results[1], "orderId"));
    EXPECT_EQ(rec->Texts(h::kOnTransactionsUpdated).size(), 2u);
}

TEST_F(HostTest, CanceledPurchaseSendsNoResult) {
    DesktopHost::Options o;
    o.purchase = DesktopHost::Options::Purchase::Cancel;
    Desktop(o);
    auto* rec = Receiver();
    Host::Get().CallStatic(h::kBillingClass, h::kPurchaseItem, {std::string("quorvel.vip30.1299")});
    // Refused before a message is queued, which is why two calls leave a single "canceled".
    Host::Get().CallStatic(h::kBillingClass, h::kPurchaseItem, {});  // no product: refused
    Frames(1);
    EXPECT_TRUE(rec->Texts(h::kOnBuyComplete).empty());
    EXPECT_EQ(rec->Texts(h::kOnTransactionsUpdated), (std::vector<std::string>{"canceled"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "needs a product id"));
}

TEST_F(HostTest, StartServiceSendsOnePricePerProductToTheStoreObject) {
    UseSettings(R"({"billing":{"price_object":"Store","sandbox_prices":{
        "quorvel.4.99.thunderpack":"US$4.99","quorvel.vip365.6999":"US$69.99"}}})");
    Desktop();
    // The object name has to equal price_object from the settings, because the prices go there and
    // not to GameContext.
    auto* store = Receiver("Store");
    Host::Get().CallStatic(h::kBillingClass, h::kStartService);
    Frames(1);
    EXPECT_EQ(store->Texts(h::kOnGetPurchasePrice),
              (std::vector<std::string>{R"({"price":"US$4.99","productId":"quorvel.4.99.thunderpack"})",
                                        R"({"price":"US$69.99","productId":"quorvel.vip365.6999"})"}));
}

TEST_F(HostTest, DebugQueryAnswersTheFlag) {
    for (bool debug : {false, true}) {
        DesktopHost::Options o;
        o.debug = debug;
        Desktop(o);
        auto* rec = Receiver();
        Host::Get().CallStatic(h::kActivityClass, h::kQueryDebugMode);
        Frames(1);
        EXPECT_EQ(rec->Texts(h::kOnDebug), (std::vector<std::string>{debug ? "true" : "false"}));
        // Clears the world between rounds; otherwise the second round would have two objects named
        // GameContext.
        Engine::Shutdown();
    }
}

TEST_F(HostTest, SandboxSocialLogin) {
    Desktop();
    auto* rec = Receiver();
    auto activity = Host::Get().CurrentActivity();
    EXPECT_EQ(HostBool(Host::Get().Call(activity, h::kIsFacebookLoggedIn)), false);
    Host::Get().Call(activity, h::kLoginFacebook);
    // The login state changes within the call; just the notification waits for a frame.
    EXPECT_EQ(HostBool(Host::Get().Call(activity, h::kIsFacebookLoggedIn)), true);
    Frames(1);
    EXPECT_EQ(rec->Texts(h::kOnFacebookLoggedIn).size(), 1u);
    Host::Get().Call(activity, h::kLogOutFaceBook);
    EXPECT_EQ(HostBool(Host::Get().Call(activity, h::kIsFacebookLoggedIn)), false);
    EXPECT_EQ(HostBool(Host::Get().Call(activity, h::kSignInPlayGamesService)), true);
}
