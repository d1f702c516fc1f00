// The host's price texts: kept by product, and the crossed-out price worked out of them in
// whatever currency form the store writes.
#include "store_support.h"

namespace {
using namespace storetest;
using qv::Log;
using qv::LogLevel;

void SendPrice(const std::string& text) {
    qv::HostSendMessage(qv::host::kContextObject, qv::host::kOnGetPurchasePrice, text);
    qv::Engine::Frame(qvtest::kDt);
}

TEST_F(StoreTest, PriceMessagesAreKeptOncePerProductAndBadOnesAreDropped) {
    SendPrice(R"({"productId":"quorvel.1.99.gold1","price":"€1,99"})");
    SendPrice(R"({"productId":"quorvel.1.99.gold1","price":"€0,01"})");  // a second price: refused
    SendPrice(R"({"productId":"quorvel.1.99.gold2",)");                  // not JSON
    SendPrice(R"({"productId":"../etc","price":"$1"})");                 // not a plain id
    SendPrice(R"({"productId":"quorvel.x","price":""})");                // no text
    EXPECT_EQ(PurchaseListControl::purchasePrice.size(), 1u);
    EXPECT_EQ(PurchaseListControl::PriceOr("quorvel.1.99.gold1", "$1.99"), "€1,99");
    EXPECT_EQ(PurchaseListControl::PriceOr("quorvel.4.99.gold2", "$4.99"), "$4.99");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "already known"));
    // The context's object carries the receiver: no message went unanswered.
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "has no receiver"));
}

TEST_F(StoreTest, TheCrossedOutPriceKeepsTheCurrencyFormOfTheStore) {
    struct Case {
        const char* price;
        double discount;
        const char* expected;  // null: no crossed-out price
    } cases[] = {
        {"US$4.99", 0.25, "US$19.96"},
        {"US$4.99", 0.3, "US$16.63"},
        {"$4.99", 0.5, "$9.98"},
        {"€4,99", 0.5, "€9,98"},
        {"4,99 €", 0.5, "9,98 €"},
        {"R$ 4,99", 0.25, "R$ 19,96"},
        {"¥600", 0.3, "¥2000"},
        {"1.234,56 €", 0.5, "2.469,12 €"},
        {"US$1,299.00", 0.5, "US$2,598.00"},
        {"₹1,299", 0.5, "₹2,598"},
        {"1 299,00 ₽", 0.5, "2 598,00 ₽"},
        {"Free", 0.5, nullptr},
        {"US$4.99", 0, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "quorvel.case" + std::to_string(n++);
        PurchaseListControl::purchasePrice[id] = c.price;
        std::optional<std::string> got = PurchaseListControl::GetOriPrice(id, c.discount);
        if (c.expected) EXPECT_EQ(got.value_or("<none>"), c.expected) << c.price << " / " << c.discount;
        else EXPECT_FALSE(got) << c.price;
    }
    EXPECT_FALSE(PurchaseListControl::GetOriPrice("quorvel.unpriced", 0.5));
}

}  // namespace
