/*
 * Keeps the one host in use, creating the desktop host on first need, and unpacks the variants
 * that carry arguments and answers.
 */
#include "platform/host/host.h"

#include "platform/host/desktop_host.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"

namespace qv {
namespace {
// A static inside the function is built on first use, so the order in which source files
// initialize does not matter.
std::unique_ptr<Host>& Current() {
    static std::unique_ptr<Host> h;
    return h;
}
}  // namespace

HostObject Host::CurrentActivity() { return HostObject{host::kActivityClass, 1}; }

Host& Host::Get() {
    auto& h = Current();
    if (!h) {
        // The delivery hook goes in first, so messages the host queues have a way out.
        HostMessages::Install();
        h = std::make_unique<DesktopHost>();
    }
    return *h;
}

void Host::Set(std::unique_ptr<Host> host) {
    HostMessages::Install();
    // Clearing also drops anything the new host queued while it was being built by the caller.
    HostMessages::Clear();
    // The old host is destroyed here, so a reference obtained earlier from Get must not be used
    // afterwards.
    Current() = host ? std::move(host) : std::make_unique<DesktopHost>();
}

std::optional<std::string> HostString(const std::optional<HostValue>& v) {
    if (v)
        if (auto* s = std::get_if<std::string>(&*v)) return *s;
    return std::nullopt;
}
std::optional<bool> HostBool(const std::optional<HostValue>& v) {
    if (v)
        if (auto* b = std::get_if<bool>(&*v)) return *b;
    return std::nullopt;
}
std::optional<long long> HostInteger(const std::optional<HostValue>& v) {
    if (v) {
        // An int widens to long long; a bool or a floating value gives nothing.
        if (auto* i = std::get_if<int>(&*v)) return *i;
        if (auto* l = std::get_if<long long>(&*v)) return *l;
    }
    return std::nullopt;
}
std::optional<HostObject> HostObjectOf(const std::optional<HostValue>& v) {
    if (v)
        if (auto* o = std::get_if<HostObject>(&*v)) return *o;
    return std::nullopt;
}

// The pointer leads into args and is valid only while that vector is unchanged.
const std::string* ArgString(const HostArgs& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
std::optional<long long> ArgInteger(const HostArgs& args, size_t i) {
    if (i >= args.size()) return std::nullopt;
    if (auto* v = std::get_if<int>(&args[i])) return *v;
    if (auto* v = std::get_if<long long>(&args[i])) return *v;
    return std::nullopt;
}
std::string HostArgText(const HostArg& a) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else return std::to_string(v);
        },
        a);
}

}  // namespace qv
