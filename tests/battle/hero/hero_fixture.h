/*
 * Gives each test a fresh game context, an empty preference store in its own temporary folder and
 * a scripted host. These hang on process-wide state, so SetUp replaces it and TearDown sets it
 * back to null or closed.
 */
#pragma once
// A private preference store and a game context outside any scene, for the hero and battle
// tests of this folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/records/crypto_prefs.h"
#include "core/context/game_context.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/host/host.h"
#include "platform/host/scripted_host.h"
#include "platform/prefs/player_prefs.h"

namespace herotest {

struct ContextFixture : ::testing::Test {
    std::string dir;
    std::unique_ptr<GameContext> ctx;

    void SetUp() override {
        qv::Engine::Shutdown();
        qv::Log::ClearCaptured();
        qv::Log::SetStderrEnabled(false);
        char tmpl[] = "/tmp/qv-hero-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        qv::DataDir::SetOverride(dir);
        qv::PlayerPrefs::Open(dir);
        CryptoPrefs::ResetConfiguration();
        qv::Host::Set(std::make_unique<qv::ScriptedHost>());
        ctx = std::make_unique<GameContext>();
        GameContext::instance = ctx.get();
    }
    void TearDown() override {
        // The engine goes down while the context still exists. The instance pointer is cleared
        // before its object is freed, and the store is closed before its folder is deleted.
        qv::Engine::Shutdown();
        GameContext::instance = nullptr;
        ctx.reset();
        qv::Host::Set(nullptr);
        qv::PlayerPrefs::Close();
        qv::DataDir::SetOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace herotest
