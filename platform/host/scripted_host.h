#pragma once
// The host of tests: records every call and answers as the test says, by class and method
// (for an instance call, the object's class): a canned value, a callback, or a message
// queued as the answer. It knows every call the game makes (they answer nothing until told);
// any other call is logged as an error. Messages can be queued for any frame.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/host.h"

namespace qv {

struct HostCall {
    bool isStatic = true;
    std::string className;  // of the object for an instance call
    std::string method;
    HostArgs args;
    int frame = 0;
};

class ScriptedHost : public Host {
public:
    using Responder = std::function<std::optional<HostValue>(const HostCall&)>;

    // Knows the game's calls; the locale answers en / US, sign-in and social login false.
    ScriptedHost();

    std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                        const HostArgs& args = {}) override;
    std::optional<HostValue> Call(const HostObject& object, const std::string& method,
                                  const HostArgs& args = {}) override;
    void OpenURL(const std::string& url) override;

    // How a call is answered from now on.
    void Answer(const std::string& className, const std::string& method, HostValue value);
    void OnCall(const std::string& className, const std::string& method, Responder fn);
    // The call returns nothing and queues a message for the next frame.
    void AnswerWithMessage(const std::string& className, const std::string& method, const std::string& object,
                           const std::string& messageMethod, const std::string& text);
    // Known, answering nothing.
    void Know(const std::string& className, const std::string& method);

    // Messages from the host.
    void Send(const std::string& object, const std::string& method, const std::string& text = {});
    void SendAt(int frame, const std::string& object, const std::string& method, const std::string& text = {});

    const std::vector<HostCall>& Calls() const { return calls_; }
    int Count(const std::string& className, const std::string& method) const;
    // The last call of that class and method; null when none.
    const HostCall* Last(const std::string& className, const std::string& method) const;
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    void ClearCalls();

private:
    std::optional<HostValue> Handle(HostCall call);
    std::map<std::pair<std::string, std::string>, Responder> answers_;
    std::vector<HostCall> calls_;
    std::vector<std::string> urls_;
};

}  // namespace qv
