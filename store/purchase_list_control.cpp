/*
 * Stores the host's price texts by product id and works out a crossed-out price in the same
 * written form. OnGetPurchasePrice checks a message and fills the shared map, which PriceOr and
 * GetOriPrice read. GetOriPrice has ParsePrice take the text apart, divides the amount, and has
 * FormatPrice put it together again with the marks and the number of decimals found.
 */
#include "store/purchase_list_control.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "store/purchase_ledger.h"

using namespace qv;

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a space that may group digits at s[i] ("1 299", no-break and narrow
// no-break spaces too); 0 when there is none.
size_t GroupSpaceAt(const std::string& s, size_t i) {
    if (s[i] == ' ') return 1;
    // compare stops at the end of the text, so a sequence cut short there is simply a mismatch.
    if (s.compare(i, 2, "\xC2\xA0") == 0) return 2;
    if (s.compare(i, 3, "\xE2\x80\xAF") == 0) return 3;
    return 0;
}
}  // namespace

void PurchaseListControl::OnGetPurchasePrice(const std::string& purchases) {
    PruchasePrice p;
    if (json::Status st = json::FromJson(purchases, p); !st) {
        Log::Error("price message not read: " + st.error());
        return;
    }
    if (!PurchaseLedger::IsPlainId(p.productId)) {
        Log::Error("price message for a product id that is not plain: dropped");
        return;
    }
    if (p.price.empty() || p.price.size() > kMaxPriceLength) {
        Log::Error("price message for " + p.productId + " without a usable price text: dropped");
        return;
    }
    // emplace leaves an existing entry alone, so the first price of a product holds.
    auto [it, added] = purchasePrice.emplace(p.productId, p.price);
    if (!added) Log::Error("price of " + p.productId + " already known (" + it->second + "): the new one is dropped");
}

std::string PurchaseListControl::PriceOr(const std::string& productId, const std::string& fallback) {
    auto it = purchasePrice.find(productId);
    return it == purchasePrice.end() ? fallback : it->second;
}

std::optional<PriceParts> PurchaseListControl::ParsePrice(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && !IsDigit(text[first])) ++first;
    if (first == text.size()) return std::nullopt;
    // The number runs over digits, marks and grouping spaces, up to its last digit.
    size_t end = first, lastDigit = first;
    while (end < text.size()) {
        char c = text[end];
        if (IsDigit(c)) {
            lastDigit = end++;
        } else if (c == '.' || c == ',' || c == '\'') {
            ++end;
        } else if (size_t n = GroupSpaceAt(text, end)) {
            end += n;
        } else {
            break;
        }
    }
    // Marks and spaces behind the last digit fall to the text after the number: in "4,99 €" the
    // number is "4,99" and after is " €".
    end = lastDigit + 1;
    PriceParts out;
    out.before = text.substr(0, first);
    out.after = text.substr(end);
    std::string digits;
    std::vector<std::pair<size_t, char>> marks;  // position in digits, mark
    for (size_t i = first; i < end;) {
        char c = text[i];
        if (IsDigit(c)) {
            digits += c;
            ++i;
        } else if (c == '.' || c == ',' || c == '\'') {
            marks.push_back({digits.size(), c});
            ++i;
        } else {
            // The grouping spaces are all recorded as ' ', so a no-break space comes back as a
            // plain one. The pass above let nothing else through, so the step below is at least 1.
            marks.push_back({digits.size(), ' '});
            i += GroupSpaceAt(text, i);
        }
    }
    // The decimal mark: the last '.' or ',' unless it is the only kind and stands before
    // exactly three digits as a thousands mark does ("1,299", "1.200").
    size_t decimalAt = std::string::npos;
    if (!marks.empty()) {
        // In "1.234,56" the digits are 123456 and the last mark is the comma at 4; two digits
        // follow, so it is the decimal mark. In "1,299" three digits follow a lone mark, and in
        // "1.234.567" the mark repeats, so both count as having no decimals.
        auto [pos, mark] = marks.back();
        bool dotOrComma = mark == '.' || mark == ',';
        int sameKind = 0;
        for (auto& m : marks) sameKind += m.second == mark;
        bool looksGrouping = sameKind > 1 || (digits.size() - pos == 3 && marks.size() == 1);
        if (dotOrComma && !looksGrouping) {
            decimalAt = pos;
            out.decimalMark = mark;
        }
        for (auto& m : marks)
            if (m.first != decimalAt || m.second != out.decimalMark) out.groupMark = m.second;
        if (decimalAt != std::string::npos && marks.size() == 1) out.groupMark = 0;
    }
    if (decimalAt == std::string::npos) {
        out.decimals = 0;
        // A '.' that groups thousands cannot also be the decimal mark, so "1.200" gets ',' for it.
        out.decimalMark = out.groupMark == '.' ? ',' : '.';
        decimalAt = digits.size();
    } else {
        out.decimals = int(digits.size() - decimalAt);
    }
    // A double holds a whole number of up to 15 digits exactly; longer ones are refused.
    if (digits.size() > 15) return std::nullopt;
    double whole = 0;
    for (size_t i = 0; i < digits.size(); ++i) whole = whole * 10 + (digits[i] - '0');
    out.amount = whole / std::pow(10.0, out.decimals);
    return out;
}

std::string PurchaseListControl::FormatPrice(const PriceParts& form, double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", form.decimals, amount);
    std::string number = buf;
    size_t dot = number.find('.');
    std::string intPart = number.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : number.substr(dot + 1);
    if (form.groupMark) {
        std::string grouped;
        int n = 0;
        for (size_t i = intPart.size(); i-- > 0;) {
            grouped.insert(grouped.begin(), intPart[i]);
            // Counted from the right: 1299 becomes "1,299", while the test i > 0 keeps 499 from
            // starting with a mark.
            if (++n % 3 == 0 && i > 0) grouped.insert(grouped.begin(), form.groupMark);
        }
        intPart = grouped;
    }
    std::string out = form.before + intPart;
    if (!frac.empty()) out += form.decimalMark + frac;
    return out + form.after;
}

std::optional<std::string> PurchaseListControl::GetOriPrice(const std::string& purchaseId, double discount) {
    auto it = purchasePrice.find(purchaseId);
    // Written as a negated range so that a NaN discount is refused too.
    if (it == purchasePrice.end() || !(discount > 0 && discount <= 1)) return std::nullopt;
    std::optional<PriceParts> parts = ParsePrice(it->second);
    if (!parts) {
        Log::Warning("price of " + purchaseId + " has no number to work from: no crossed-out price");
        return std::nullopt;
    }
    // "€4,99" at a discount of 0.5 gives 4.99 / 0.5 = 9.98, written "€9,98".
    return FormatPrice(*parts, parts->amount / discount);
}
