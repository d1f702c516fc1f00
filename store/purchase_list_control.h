#pragma once
// The store's price texts as the host reports them, by product id, for every screen of the
// process. The host sends one price message per product to the object named in the
// setting "billing.price_object" (the context's object), which carries this component.
#include <map>
#include <optional>
#include <string>

#include "platform/engine/component.h"

// The price message: the host's localized text of one product's price.
struct PruchasePrice {
    std::string productId;
    std::string price;
    template <class V> void fields(V& v) {
        v("productId", productId);
        v("price", price);
    }
};

// A price text taken apart: what stands before and after the number, and the number.
struct PriceParts {
    std::string before;  // "US$", "€", "R$ "
    std::string after;   // " €"
    double amount = 0;
    int decimals = 2;     // digits after the decimal mark in the text
    char decimalMark = '.';
    char groupMark = 0;  // the thousands mark found, if any
};

class PurchaseListControl : public qv::Component {
public:
    static constexpr size_t kMaxPriceLength = 32;

    // Product id to the host's price text; lives for the process.
    static inline std::map<std::string, std::string> purchasePrice;

    // A PruchasePrice JSON text. A malformed one, an id that is not plain, a price text that
    // is empty or too long, and a second price for the same product are logged and dropped.
    void OnGetPurchasePrice(const std::string& purchases);

    // The host's text for a product, or the fallback.
    static std::string PriceOr(const std::string& productId, const std::string& fallback);
    // The crossed-out price of a product sold at discount (0 < discount <= 1): the stored
    // price divided by it, written in the same currency form. Nothing when no price is known
    // or its number cannot be read; the caller then shows no crossed-out price.
    static std::optional<std::string> GetOriPrice(const std::string& purchaseId, double discount);

    // "$4.99", "€4,99", "4,99 €", "R$ 4,99", "¥600", "1.234,56 €", "US$1,299.00"; nothing
    // for a text without a number.
    static std::optional<PriceParts> ParsePrice(const std::string& text);
    static std::string FormatPrice(const PriceParts& form, double amount);

    template <class M> static void Methods(M& m) {
        m.add("OnGetPurchasePrice", &PurchaseListControl::OnGetPurchasePrice);
    }
    QV_METHODS(PurchaseListControl)
};
