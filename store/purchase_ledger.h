#pragma once
// The store's record of purchases: which order ids were granted (each pays once) and which
// products were asked of the billing bridge and are still unanswered. Both live in the
// store record, so they are saved in the same step as the goods they stand for. Ids come
// from outside the game: only plain ids are kept (letters, digits and . _ - :).
#include <string>
#include <string_view>

class StoreProfile;

namespace PurchaseLedger {

inline constexpr size_t kMaxIdLength = 128;
// Unanswered requests kept; the oldest goes first (a cancelled purchase sends no answer).
inline constexpr size_t kMaxPending = 16;

// 1 to kMaxIdLength characters of A-Z a-z 0-9 . _ - :
bool IsPlainId(std::string_view id);

bool WasGranted(const StoreProfile& p, std::string_view orderId);
void MarkGranted(StoreProfile& p, std::string_view orderId);
int GrantedCount(const StoreProfile& p);

void AddPending(StoreProfile& p, std::string_view productId);
bool HasPending(const StoreProfile& p, std::string_view productId);
// Removes one request for the product; false when there was none.
bool TakePending(StoreProfile& p, std::string_view productId);

}  // namespace PurchaseLedger
