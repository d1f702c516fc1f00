/*
 * Answers host calls from a table keyed by class and method, and logs the calls for a test to
 * inspect. Static and instance calls become the same HostCall record and meet in Handle, which
 * logs the call and then looks up its responder. The setters write one slot per key, so the latest
 * wins, even over the constructor's defaults. Messages are passed on to the HostMessages queue.
 */
#include "platform/host/scripted_host.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"

namespace qv {

ScriptedHost::ScriptedHost() {
    using namespace host;
    for (const char* m : {kStartService, kPurchaseItem, kVerifyPurchase}) Know(kBillingClass, m);
    for (const char* m : kRelayMethods) Know(kAnalyticsClass, m);
    for (const char* m : {kRateUs, kQueryDebugMode, kLoginFacebook, kLogOutFaceBook, kFaceBookShare, kSaveSnapshot,
                          kLoadSnapshot})
        Know(kActivityClass, m);
    Answer(kActivityClass, kIsFacebookLoggedIn, false);
    Answer(kActivityClass, kSignInPlayGamesService, false);
    // The returned object carries kLocaleClass as its class name, so instance calls on it find the
    // three answers registered next under that same key.
    Answer(kLocaleClass, kGetDefault, HostObject{kLocaleClass, 1});
    Answer(kLocaleClass, kGetLanguage, std::string("en"));
    Answer(kLocaleClass, kGetCountry, std::string("US"));
    Answer(kLocaleClass, kToString, std::string("en_US"));
}

std::optional<HostValue> ScriptedHost::CallStatic(const std::string& className, const std::string& method,
                                                  const HostArgs& args) {
    return Handle(HostCall{true, className, method, args, Time::frameCount});
}

std::optional<HostValue> ScriptedHost::Call(const HostObject& object, const std::string& method,
                                            const HostArgs& args) {
    return Handle(HostCall{false, object.className, method, args, Time::frameCount});
}

void ScriptedHost::OpenURL(const std::string& url) { urls_.push_back(url); }

std::optional<HostValue> ScriptedHost::Handle(HostCall call) {
    // Recorded before the lookup, so unknown calls count too. The log keeps its own copy: a
    // responder that makes further host calls grows calls_, yet its reference to this call stays
    // valid.
    calls_.push_back(call);
    auto it = answers_.find({call.className, call.method});
    if (it == answers_.end()) {
        Log::Error("host: unknown call " + call.className + "." + call.method);
        return std::nullopt;
    }
    return it->second ? it->second(call) : std::nullopt;
}

void ScriptedHost::Answer(const std::string& className, const std::string& method, HostValue value) {
    answers_[{className, method}] = [value](const HostCall&) -> std::optional<HostValue> { return value; };
}
void ScriptedHost::OnCall(const std::string& className, const std::string& method, Responder fn) {
    answers_[{className, method}] = std::move(fn);
}
void ScriptedHost::AnswerWithMessage(const std::string& className, const std::string& method,
                                     const std::string& object, const std::string& messageMethod,
                                     const std::string& text) {
    // The texts are captured by value because the responder outlives this function; each matching
    // call queues the message again.
    answers_[{className, method}] = [object, messageMethod, text](const HostCall&) -> std::optional<HostValue> {
        HostSendMessage(object, messageMethod, text);
        return std::nullopt;
    };
}
void ScriptedHost::Know(const std::string& className, const std::string& method) {
    // An empty responder marks the key as known: Handle finds the entry, logs no error and returns
    // nullopt. It also wipes an earlier answer.
    answers_[{className, method}] = nullptr;
}

void ScriptedHost::Send(const std::string& object, const std::string& method, const std::string& text) {
    HostSendMessage(object, method, text);
}
void ScriptedHost::SendAt(int frame, const std::string& object, const std::string& method, const std::string& text) {
    HostMessages::SendAt(frame, object, method, text);
}

int ScriptedHost::Count(const std::string& className, const std::string& method) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.className == className && c.method == method) ++n;
    return n;
}
// Searches from the newest call back. The pointer leads into calls_, so use it before another call
// is recorded or ClearCalls runs.
const HostCall* ScriptedHost::Last(const std::string& className, const std::string& method) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->className == className && it->method == method) return &*it;
    return nullptr;
}
// The answers stay as they were set; only the records go.
void ScriptedHost::ClearCalls() {
    calls_.clear();
    urls_.clear();
}

}  // namespace qv
