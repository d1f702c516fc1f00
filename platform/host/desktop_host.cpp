/*
 * Answers the game's host calls by looking up a class name, then a method name, in one of two
 * handler tables: one for static calls, one for calls on objects. The constructor fills both
 * tables. Some handlers return a value at once; others return nothing and queue a message that
 * reaches the game in a later frame. Orders and the snapshot live in files, each written under a
 * temporary name and renamed into place, so a later run finds what an earlier one left.
 */
#include "platform/host/desktop_host.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/host/event_log.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/host/settings.h"

namespace qv {
namespace {
using nlohmann::json;

// A window the confirmation can sit on; none when the game runs without one.
SDL_Window* FindWindow() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The dummy and offscreen drivers put nothing on a screen, so a window there could not carry a
    // question to a player.
    if (!driver || std::string(driver) == "dummy" || std::string(driver) == "offscreen") return nullptr;
    if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
    // SDL hands out window ids from 1 upward. When no window has the keyboard, the first one found
    // among ids 1 to 16 is used.
    for (Uint32 id = 1; id <= 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// Compact JSON on one line. The replace handler swaps invalid UTF-8 for the replacement character,
// where the default handler would throw; product ids arrive as raw text from the caller.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// True for an empty string, so ParseLocale tests for an empty language itself and lets an empty
// country through.
bool AllLetters(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isalpha(c)) return false;
    return true;
}
}  // namespace

// The handlers capture this, so they act on the host that was constructed here; a copy of the
// tables would still point at it.
DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
    using namespace host;
    // Wraps a function without a result as a Handler. The caller gets an empty answer, the same as
    // for an unknown method, which differs only by its logged error.
    auto none = [](auto fn) {
        return [fn](const HostArgs& a) -> std::optional<HostValue> {
            fn(a);
            return std::nullopt;
        };
    };

    auto& billing = statics_[kBillingClass];
    billing[kStartService] = none([this](const HostArgs&) { StartBilling(); });
    billing[kPurchaseItem] = none([this](const HostArgs& a) { Purchase(a); });
    billing[kVerifyPurchase] = [this](const HostArgs& a) -> std::optional<HostValue> { return Verify(a); };

    auto& relay = statics_[kAnalyticsClass];
    for (const char* m : kRelayMethods) {
        // Each handler owns a copy of its method name, which becomes the kind of the logged event.
        std::string method = m;
        relay[method] = none([method](const HostArgs& a) {
            const std::string* event = ArgString(a, 0);
            // A call without an event name is still recorded, with an empty "event" field and its
            // arguments as they came.
            if (!event) Log::Warning("analytics relay: " + method + " without an event name");
            EventLog::Append("relay", method, {{"event", event ? *event : std::string()}}, a);
        });
    }

    auto& activity = statics_[kActivityClass];
    activity[kRateUs] = none([](const HostArgs&) { Log::Info("rate-us: the store's rating page would open here"); });
    activity[kQueryDebugMode] = none([this](const HostArgs&) {
        // The answer travels as the text of a message, not as the call's result.
        HostSendMessage(kContextObject, kOnDebug, options_.debug ? "true" : "false");
    });

    auto& current = instances_[kActivityClass];
    current[kLoginFacebook] = none([this](const HostArgs&) {
        // The flag changes at once and the message follows in the next frame, so a query made in
        // between already says true.
        loggedIn_ = true;
        Log::Info("social login: signed in as the sandbox player");
        HostSendMessage(kContextObject, kOnFacebookLoggedIn, "sandbox-player");
    });
    current[kIsFacebookLoggedIn] = [this](const HostArgs&) -> std::optional<HostValue> { return loggedIn_; };
    current[kLogOutFaceBook] = none([this](const HostArgs&) {
        loggedIn_ = false;
        Log::Info("social login: signed out");
    });
    current[kFaceBookShare] = none([](const HostArgs&) { Log::Info("social share: the share dialog would open here"); });
    current[kSignInPlayGamesService] = [this](const HostArgs&) -> std::optional<HostValue> {
        // Each call returns true, but the completion message is sent for the first one only, for
        // as long as this host lives.
        if (!signedInOnce_) {
            signedInOnce_ = true;
            HostSendMessage(kContextObject, kOnGoogleSignInCompleted);
        }
        return true;
    };
    current[kSaveSnapshot] = none([this](const HostArgs& a) { SaveSnapshot(a); });
    current[kLoadSnapshot] = none([this](const HostArgs&) { LoadSnapshot(); });

    statics_[kLocaleClass][kGetDefault] = [](const HostArgs&) -> std::optional<HostValue> {
        // The class name in the handle is what Call uses to find the locale's methods; the id
        // plays no part in the lookup.
        return HostObject{kLocaleClass, 1};
    };
    auto& locale = instances_[kLocaleClass];
    locale[kGetLanguage] = [this](const HostArgs&) -> std::optional<HostValue> { return CurrentLocale().language; };
    locale[kGetCountry] = [this](const HostArgs&) -> std::optional<HostValue> { return CurrentLocale().country; };
    locale[kToString] = [this](const HostArgs&) -> std::optional<HostValue> {
        auto l = CurrentLocale();
        // "pt" with "BR" gives "pt_BR"; without a country the result is just "pt", with no
        // trailing underscore.
        return l.country.empty() ? l.language : l.language + "_" + l.country;
    };
}

std::optional<HostValue> DesktopHost::CallStatic(const std::string& className, const std::string& method,
                                                 const HostArgs& args) {
    return Dispatch(statics_, className, method, args, true);
}

std::optional<HostValue> DesktopHost::Call(const HostObject& object, const std::string& method, const HostArgs& args) {
    return Dispatch(instances_, object.className, method, args, false);
}

std::optional<HostValue> DesktopHost::Dispatch(std::map<std::string, Methods, std::less<>>& table,
                                               const std::string& cls, const std::string& method,
                                               const HostArgs& args, bool isStatic) {
    // Uses find rather than operator[], which would add an empty entry for each unknown name. A
    // missing class and a missing method end in the same error and an empty answer.
    if (auto c = table.find(cls); c != table.end())
        if (auto m = c->second.find(method); m != c->second.end()) return m->second(args);
    Log::Error(std::string("host: unknown ") + (isStatic ? "static call " : "call ") + cls + "." + method);
    return std::nullopt;
}

void DesktopHost::OpenURL(const std::string& url) { Log::Info("open page: " + url); }

// ---- billing ----

namespace {
// The sandbox store's book: {"made": [{productId, orderId}], "waiting": [result texts]}.
json ReadOrders() {
    std::ifstream in(DesktopHost::OrdersPath(), std::ios::binary);
    // No file yet means no orders yet, so this is not logged as an error.
    if (!in) return json{{"made", json::array()}, {"waiting", json::array()}};
    std::stringstream buf;
    buf << in.rdbuf();
    // With exceptions turned off, a text that does not parse comes back as a discarded value,
    // tested next.
    json j = json::parse(buf.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("sandbox billing: the order book is damaged; starting a new one");
        j = json::object();
    }
    // Both keys are made arrays here, so callers can index, loop and append without checking. An
    // entry of the wrong type is replaced by an empty array.
    if (!j.contains("made") || !j["made"].is_array()) j["made"] = json::array();
    if (!j.contains("waiting") || !j["waiting"].is_array()) j["waiting"] = json::array();
    return j;
}

void WriteOrders(const json& j) {
    const std::string path = DesktopHost::OrdersPath();
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the file before the rename below. An error seen on the stream
        // returns first and leaves the old book in place.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << Dump(j);
        if (!out) {
            Log::Error("sandbox billing: cannot write " + tmp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) Log::Error("sandbox billing: cannot replace " + path + ": " + ec.message());
}
}  // namespace

std::string DesktopHost::OrdersPath() { return DataDir::File("sandbox_orders.json"); }

// Prices are queued before waiting purchases, and messages due in the same frame keep their queue
// order, so the game hears the prices first.
void DesktopHost::StartBilling() {
    const std::string target = Settings::GetString("billing.price_object", host::kContextObject);
    auto prices = Settings::GetStringMap("billing.sandbox_prices");
    for (const auto& [product, price] : prices)
        HostSendMessage(target, host::kOnGetPurchasePrice, Dump(json{{"productId", product}, {"price", price}}));
    Log::Info("sandbox billing: started, " + std::to_string(prices.size()) + " prices sent to " + target);
    // Purchases that completed while the game was away arrive now.
    json book = ReadOrders();
    if (book["waiting"].empty()) return;
    // Each waiting entry is a result already dumped to text and is sent unchanged. Entries that
    // are not text are passed over and go when the list is emptied.
    for (const auto& result : book["waiting"])
        if (result.is_string()) HostSendMessage(host::kContextObject, host::kOnBuyComplete, result.get<std::string>());
    Log::Info("sandbox billing: " + std::to_string(book["waiting"].size()) + " waiting purchase(s) delivered");
    // Emptied as soon as the messages are queued, so another start of billing does not send the
    // same results again.
    book["waiting"] = json::array();
    WriteOrders(book);
}

// The setting wins over the option given at construction, and it is read at each call, so a change
// takes effect with the next purchase. An empty or unknown setting leaves the choice to the
// option.
DesktopHost::Options::Purchase DesktopHost::Outcome() const {
    const std::string s = Settings::GetString("billing.sandbox_outcome");
    if (s == "buy") return Options::Purchase::Buy;
    if (s == "cancel") return Options::Purchase::Cancel;
    if (s == "fail") return Options::Purchase::Fail;
    if (s == "pending") return Options::Purchase::Pending;
    if (s == "duplicate") return Options::Purchase::Duplicate;
    if (!s.empty()) Log::Warning("sandbox billing: unknown outcome \"" + s.substr(0, 16) + "\"; asking");
    return options_.purchase;
}

bool DesktopHost::Verify(const HostArgs& args) {
    const std::string* product = ArgString(args, 0);
    const std::string* order = ArgString(args, 1);
    // A missing argument, or one that is not text, counts as not verified.
    if (!product || !order) return false;
    for (const auto& m : ReadOrders()["made"])
        if (m.is_object() && m.value("productId", "") == *product && m.value("orderId", "") == *order) return true;
    return false;
}

// A failed or canceled purchase leaves the order book untouched. A completed one is written to the
// book before its result is queued, so the order is on record by the time the game receives it and
// asks for verification.
void DesktopHost::Purchase(const HostArgs& args) {
    const std::string* product = ArgString(args, 0);
    if (!product || product->empty()) {
        Log::Error("sandbox billing: purchaseItem needs a product id");
        return;
    }
    std::string price = "unpriced";
    for (const auto& [id, p] : Settings::GetStringMap("billing.sandbox_prices"))
        if (id == *product) price = p;

    const Options::Purchase outcome = Outcome();
    if (outcome == Options::Purchase::Fail) {
        Log::Info("sandbox billing: purchase of " + *product + " failed");
        HostSendMessage(host::kContextObject, host::kOnTransactionsUpdated, "failed");
        return;
    }
    // Pending and Duplicate go ahead without a question. Buy, Cancel and Ask go through
    // ConfirmPurchase, which opens a box for Ask alone.
    if (outcome != Options::Purchase::Pending && outcome != Options::Purchase::Duplicate &&
        !ConfirmPurchase(*product, price)) {
        // A purchase that does not complete sends no result; only the transaction ends.
        Log::Info("sandbox billing: purchase of " + *product + " canceled");
        HostSendMessage(host::kContextObject, host::kOnTransactionsUpdated, "canceled");
        return;
    }
    const std::string orderId = NewOrderId();
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    json receipt{{"orderId", orderId}, {"productId", *product}, {"purchaseTime", now}, {"sandbox", true}};
    // The receipt is embedded as text, not as a nested object, so a reader parses the result first
    // and then the receipt inside it.
    json result{{"productId", *product}, {"receipt", Dump(receipt)}, {"signature", "SANDBOX"}, {"orderId", orderId}};
    json book = ReadOrders();
    // A pending order is entered here too, so it is already in the book when its result arrives at
    // a later start.
    book["made"].push_back(json{{"productId", *product}, {"orderId", orderId}});
    if (outcome == Options::Purchase::Pending) {
        // The whole result is stored as text, ready for StartBilling to send. Until then the game
        // hears only "pending".
        book["waiting"].push_back(Dump(result));
        WriteOrders(book);
        Log::Info("sandbox billing: " + *product + " bought; the result comes at the next start");
        HostSendMessage(host::kContextObject, host::kOnTransactionsUpdated, "pending");
        return;
    }
    WriteOrders(book);
    Log::Info("sandbox billing: " + *product + " bought");
    HostSendMessage(host::kContextObject, host::kOnBuyComplete, Dump(result));
    // The second result has the same order id as the first, which lets the game recognize the
    // repeat. One "purchased" then ends the transaction, after both results.
    if (outcome == Options::Purchase::Duplicate) HostSendMessage(host::kContextObject, host::kOnBuyComplete, Dump(result));
    HostSendMessage(host::kContextObject, host::kOnTransactionsUpdated, "purchased");
}

bool DesktopHost::ConfirmPurchase(const std::string& productId, const std::string& price) {
    // Ask alone goes on to the message box; the other outcomes are settled here without one.
    switch (Outcome()) {
        case Options::Purchase::Ask: break;
        case Options::Purchase::Cancel:
        case Options::Purchase::Fail: return false;
        default: return true;
    }
    SDL_Window* window = FindWindow();
    // Without a usable window nobody could answer, so the purchase is confirmed and a run without
    // a display does not stall.
    if (!window) {
        Log::Info("sandbox billing: no window to ask in; purchase of " + productId + " confirmed");
        return true;
    }
    const std::string text = "Sandbox purchase, no money is spent.\n\nBuy " + productId + " for " + price + "?";
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Buy"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    box.title = "Quorvel store (sandbox)";
    // The box holds only a pointer, so text must stay alive until the call below returns.
    box.message = text.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    // Blocks until the player answers, so the calling thread does nothing else meanwhile. A box
    // that cannot be shown counts as a refusal.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        Log::Error(std::string("sandbox billing: cannot ask for confirmation: ") + SDL_GetError());
        return false;
    }
    // Only the Buy button has id 1. Cancel gives 0, and the starting value -1 is not a purchase
    // either.
    return pressed == 1;
}

// In process 4242, the first two orders of a run end in ".4242.1" and ".4242.2", so they differ
// even within one millisecond.
std::string DesktopHost::NewOrderId() {
    // Milliseconds, the process and a counter: unique within a run and across runs.
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // The counter is the process's, so a new host in the same millisecond makes new ids.
    static int counter = 0;
    ++orderCounter_;
    return "SANDBOX." + std::to_string(ms) + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

// ---- cloud snapshots ----

std::string DesktopHost::SnapshotPath() { return DataDir::File("cloud_snapshot.json"); }

// The saved message is sent only after the rename has succeeded; each failure ends in a log line
// instead.
void DesktopHost::SaveSnapshot(const HostArgs& args) {
    const std::string* text = ArgString(args, 0);
    if (!text) {
        Log::Error("cloud save: saveSnapshot needs the record text");
        return;
    }
    const std::string path = SnapshotPath();
    const std::string tmp = path + ".tmp";
    {
        std::FILE* out = DataDir::OpenPrivate(tmp, "wb");
        bool ok = out && std::fwrite(text->data(), 1, text->size(), out) == text->size();
        // The close comes before ok in the condition, so an opened file is closed even after a
        // short write. Its result counts because buffered bytes may reach the disk only now.
        ok = out && std::fclose(out) == 0 && ok;
        if (!ok) {
            Log::Error("cloud save: cannot write " + tmp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Error("cloud save: cannot replace " + path + ": " + ec.message());
        return;
    }
    HostSendMessage(host::kContextObject, host::kOnSnapshotSaved);
}

// Each load sends one message. A missing, unreadable or empty file gives kNilSnapshot in place of
// the text, so the game is not left waiting.
void DesktopHost::LoadSnapshot() {
    const std::string path = SnapshotPath();
    std::string text;
    std::error_code ec;
    // The error code form does not throw; a failed check reads as no snapshot.
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        if (in.bad()) Log::Error("cloud save: cannot read " + path);
        else text = buf.str();
    }
    HostSendMessage(host::kContextObject, host::kOnSnapshotLoaded, text.empty() ? host::kNilSnapshot : text);
}

// ---- locale ----

LocaleParts DesktopHost::ParseLocale(const std::string& text) {
    // Drops the encoding and the modifier: "ru_RU.UTF-8" becomes "ru_RU" and "de_DE@euro" becomes
    // "de_DE".
    std::string s = text.substr(0, text.find_first_of(".@"));
    std::string lang = s.substr(0, s.find('_'));
    std::string country = s.find('_') == std::string::npos ? "" : s.substr(s.find('_') + 1);
    // An unusable language discards the country as well: "C.UTF-8" is cut to "C" and gives "en"
    // with no country.
    if (lang.empty() || lang == "C" || lang == "POSIX" || !AllLetters(lang) || lang.size() > 8) return {"en", ""};
    // A bad country is dropped alone: "es_419" keeps "es" and loses "419".
    if (!AllLetters(country) || country.size() > 3) country.clear();
    // The cast matters because tolower and toupper are undefined for negative char values.
    for (auto& c : lang) c = char(std::tolower((unsigned char)c));
    for (auto& c : country) c = char(std::toupper((unsigned char)c));
    return {lang, country};
}

LocaleParts DesktopHost::CurrentLocale() const {
    // A locale set in the options is final: if it cannot be used the answer is "en", not the value
    // of LANG.
    if (!options_.locale.empty()) return ParseLocale(options_.locale);
    const char* lang = std::getenv("LANG");
    return ParseLocale(lang ? lang : "");
}

}  // namespace qv
