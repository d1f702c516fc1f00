#pragma once
// The host on a desktop: a sandbox of the phone's side. Billing asks the player to confirm
// in a small window (headless: confirms on its own) and answers with a purchase result, or
// as the setting "billing.sandbox_outcome" says: "buy", "cancel", "fail", "pending" (the
// result comes at the next start of billing, as a phone's store delivers a purchase that
// completed while the game was away) or "duplicate" (the result comes twice); the sandbox
// vouches for the orders it made (a file of the data folder);
// prices are fixed sandbox prices from the settings; the analytics relay writes to the
// event log; cloud snapshots live in a file of the data folder; the locale comes from LANG;
// debug mode from the --debug flag; rate-us, share and pages are log lines; social login
// is a sandbox login.
#include <functional>
#include <map>
#include <string>

#include "platform/host/host.h"

namespace qv {

struct DesktopHostOptions {
    bool debug = false;  // the answer to the debug-mode query
    // Ask: a message box when a window is up, else confirm and log. Buy and Cancel decide
    // without asking (tests, scripted runs).
    enum class Purchase { Ask, Buy, Cancel, Fail, Pending, Duplicate } purchase = Purchase::Ask;
    std::string locale;  // "ru_RU.UTF-8" form; empty reads LANG at every query
};

struct LocaleParts {
    std::string language;  // lower case, "en" when LANG says nothing usable
    std::string country;   // upper case, may be empty
};

class DesktopHost : public Host {
public:
    using Options = DesktopHostOptions;
    explicit DesktopHost(Options options = {});

    std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                        const HostArgs& args = {}) override;
    std::optional<HostValue> Call(const HostObject& object, const std::string& method,
                                  const HostArgs& args = {}) override;
    void OpenURL(const std::string& url) override;

    const Options& options() const { return options_; }
    bool socialLoggedIn() const { return loggedIn_; }
    // The file of the cloud snapshot.
    static std::string SnapshotPath();
    // The sandbox store's orders: made, and waiting for the next start of billing.
    static std::string OrdersPath();
    // "ru_RU.UTF-8" -> ru, RU; "zh_TW" -> zh, TW; "C", "POSIX" or empty -> en.
    static LocaleParts ParseLocale(const std::string& text);

private:
    using Handler = std::function<std::optional<HostValue>(const HostArgs&)>;
    using Methods = std::map<std::string, Handler, std::less<>>;
    std::optional<HostValue> Dispatch(std::map<std::string, Methods, std::less<>>& table, const std::string& cls,
                                      const std::string& method, const HostArgs& args, bool isStatic);
    void StartBilling();
    void Purchase(const HostArgs& args);
    Options::Purchase Outcome() const;
    bool ConfirmPurchase(const std::string& productId, const std::string& price);
    bool Verify(const HostArgs& args);
    std::string NewOrderId();
    void SaveSnapshot(const HostArgs& args);
    void LoadSnapshot();
    LocaleParts CurrentLocale() const;

    Options options_;
    std::map<std::string, Methods, std::less<>> statics_;
    std::map<std::string, Methods, std::less<>> instances_;
    bool loggedIn_ = false;
    bool signedInOnce_ = false;
    int orderCounter_ = 0;
};

}  // namespace qv
