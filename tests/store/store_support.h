#pragma once
// A fresh game with its context (the shipped catalogue on it) and a scripted host, for the
// store's cases; purchases are asked and answered through the host as in the game.
#include <gtest/gtest.h>

#include <string>

#include "core/context/game_context.h"
#include "core/records/crypto_prefs.h"
#include "platform/engine/engine.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/templates/game_context_template.h"
#include "store/purchase_ledger.h"
#include "store/purchase_list_control.h"
#include "store/store_config.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace storetest {

struct StoreTest : ::testing::Test {
    qvtest::GameSandbox sandbox;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("store"));
        CryptoPrefs::ResetConfiguration();
        qv::scenes::RegisterGameContextTemplate();
        qvtest::ResetProcessStatics();
        PurchaseListControl::purchasePrice.clear();
        StoreConfig::onGranted = nullptr;
        ASSERT_TRUE(GameContext::Instance());
        ASSERT_TRUE(Store() && Store()->Loaded());
        Frames(2);  // the context's start: the day's stamina and the billing start
    }
    void TearDown() override {
        StoreConfig::onGranted = nullptr;
        sandbox.Leave();
    }
    static StoreConfig* Store() { return StoreConfig::Get(); }
    static UserProfiles& Profile() { return GameContext::instance->userProfiles; }
    static StoreProfile& Records() { return GameContext::instance->storeProfiles; }
    static void Frames(int n = 1) { qvtest::Frames(n); }

    // The host's answer to a purchase, as a message to the context's object.
    static std::string Result(const std::string& product, const std::string& order) {
        BuyResult r{product, "{\"sandbox\":true}", "SIG", order};
        return qv::json::ToJson(r);
    }
    static void Deliver(const std::string& product, const std::string& order) {
        qv::HostSendMessage(qv::host::kContextObject, qv::host::kOnBuyComplete, Result(product, order));
        Frames(2);
    }
    static void Buy(const std::string& product, const std::string& order) {
        ASSERT_TRUE(Store()->SendBuyRequest(product));
        Deliver(product, order);
    }
    // A new process on the same data folder.
    void Restart() {
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        qv::PlayerPrefs::Close();
        ASSERT_TRUE(qv::PlayerPrefs::Open(sandbox.dir));
        qvtest::ResetProcessStatics();
        ASSERT_TRUE(GameContext::Instance());
        Frames(2);
    }
    static const Package& Pack(GoodsId g) { return Store()->GetGoodIDsDict().at(g); }
    static std::string Id(GoodsId g) { return Pack(g).productID; }
};

}  // namespace storetest
