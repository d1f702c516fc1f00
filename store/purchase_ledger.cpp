/*
 * Keeps granted order ids and unanswered product requests as two '|'-separated strings in the
 * store record. Lookups split the string and compare whole parts, so an id does not match inside a
 * longer one. The functions change the record in memory and leave saving it to the caller.
 */
#include "store/purchase_ledger.h"

#include <vector>

#include "core/records/store_profile.h"

namespace {
constexpr char kSep = '|';

// The parts are views into s and hold while its text is unchanged. Empty parts are dropped, so
// "a||b" gives a and b.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        size_t at = s.find(kSep);
        std::string_view part = s.substr(0, at);
        if (!part.empty()) out.push_back(part);
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return out;
}

std::string Join(const std::vector<std::string_view>& parts) {
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty()) out += kSep;
        out += p;
    }
    return out;
}
}  // namespace

namespace PurchaseLedger {

// The separator '|' is not among the accepted characters, so a stored id cannot split into two.
bool IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-' || c == ':';
        if (!ok) return false;
    }
    return true;
}

bool WasGranted(const StoreProfile& p, std::string_view orderId) {
    for (std::string_view o : Split(p.grantedOrders))
        if (o == orderId) return true;
    return false;
}

void MarkGranted(StoreProfile& p, std::string_view orderId) {
    if (!IsPlainId(orderId) || WasGranted(p, orderId)) return;
    if (!p.grantedOrders.empty()) p.grantedOrders += kSep;
    p.grantedOrders += orderId;
}

int GrantedCount(const StoreProfile& p) { return int(Split(p.grantedOrders).size()); }

void AddPending(StoreProfile& p, std::string_view productId) {
    if (!IsPlainId(productId)) return;
    std::vector<std::string_view> parts = Split(p.pendingPurchases);
    std::string keep = std::string(productId);
    parts.push_back(keep);
    // Keeps the last 16 entries: adding a 17th removes the first.
    if (parts.size() > kMaxPending) parts.erase(parts.begin(), parts.end() - long(kMaxPending));
    // Join builds a new string before the assignment replaces the text that the views point into.
    p.pendingPurchases = Join(parts);
}

bool HasPending(const StoreProfile& p, std::string_view productId) {
    for (std::string_view o : Split(p.pendingPurchases))
        if (o == productId) return true;
    return false;
}

bool TakePending(StoreProfile& p, std::string_view productId) {
    std::vector<std::string_view> parts = Split(p.pendingPurchases);
    for (auto it = parts.begin(); it != parts.end(); ++it)
        if (*it == productId) {
            // One entry goes per call, the oldest match; a product asked for twice needs two
            // takes.
            parts.erase(it);
            p.pendingPurchases = Join(parts);
            return true;
        }
    return false;
}

}  // namespace PurchaseLedger
