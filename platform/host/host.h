#pragma once
// The phone's side of the game, seen as calls by class and method name. The game calls
// static methods of host classes and methods of host objects (the current activity, the
// default locale); the host answers at once with a value, or later with a message to a
// named scene object (host_messages.h). One host is in use at a time: the desktop stand-in
// by default, a scripted one in tests.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

// A handle to an object living on the host's side.
struct HostObject {
    std::string className;
    int id = 0;
    bool operator==(const HostObject&) const = default;
};

using HostArg = std::variant<std::string, int, long long, float, double, bool>;
using HostArgs = std::vector<HostArg>;
using HostValue = std::variant<std::string, int, long long, float, double, bool, HostObject>;

class Host {
public:
    virtual ~Host() = default;

    // A static method of a host class. Nothing comes back from a method without a result,
    // and from a call the host does not know (that one is logged as an error).
    virtual std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                                const HostArgs& args = {}) = 0;
    // A method of a host object.
    virtual std::optional<HostValue> Call(const HostObject& object, const std::string& method,
                                          const HostArgs& args = {}) = 0;
    // The activity the game runs in (social login, share, games-service sign-in, snapshots).
    virtual HostObject CurrentActivity();
    // Opens a page in the browser.
    virtual void OpenURL(const std::string& url) = 0;

    // The host in use; the desktop host until Set is called. Set(nullptr) goes back to a
    // fresh desktop host. Setting a host drops messages still queued from the old one.
    static Host& Get();
    static void Set(std::unique_ptr<Host> host);
};

// Reading answers; each gives nothing when the value is missing or of another kind.
std::optional<std::string> HostString(const std::optional<HostValue>& v);
std::optional<bool> HostBool(const std::optional<HostValue>& v);
std::optional<long long> HostInteger(const std::optional<HostValue>& v);  // int or long long
std::optional<HostObject> HostObjectOf(const std::optional<HostValue>& v);

// Reading arguments on the host's side: the i-th argument if it is of that kind.
const std::string* ArgString(const HostArgs& args, size_t i);
std::optional<long long> ArgInteger(const HostArgs& args, size_t i);
// Any argument as text (numbers in decimal, booleans as true/false), for logs.
std::string HostArgText(const HostArg& a);

}  // namespace qv
