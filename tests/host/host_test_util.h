#pragma once
// Shared by the host and services tests: a temp data folder, a clean engine, and a
// component that records the host messages it gets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/settings.h"

namespace qvtest {

struct Got {
    std::string method, text;
    int frame;
};

// Answers to every message name the host sends, recording each with its frame.
struct MessageRecorder : qv::Component {
    std::vector<Got> got;
    template <class M> static void Methods(M& m) {
        for (const char* name : {"OnBuyComplete", "OnTransactionsUPdated", "OnSnapshotLoaded", "OnSnapshotSaved",
                                 "OnGoogleSignInCompleted", "OnDebug", "OnFacebookLoggedIn", "FetchParams",
                                 "OnGetPurchasePrice", "OnAction"}) {
            std::string n = name;
            m.addRaw(n, [n](MessageRecorder& r, const qv::MethodArg& a) {
                r.got.push_back({n, qv::ArgToString(a), qv::Time::frameCount});
            });
        }
    }
    QV_METHODS(MessageRecorder)

    std::vector<std::string> Texts(const std::string& method) const {
        std::vector<std::string> r;
        for (const auto& g : got)
            if (g.method == method) r.push_back(g.text);
        return r;
    }
};

inline void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) qv::Engine::Frame(dt);
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Each test in its own data folder, with a fresh world and no queued messages.
struct HostFixture : ::testing::Test {
    std::string dir;

    void SetUp() override {
        qv::Log::SetStderrEnabled(false);
        qv::Engine::Shutdown();
        char tmpl[] = "/tmp/qv_host_test_XXXXXX";
        dir = ::mkdtemp(tmpl);
        qv::DataDir::SetOverride(dir);
        qv::Host::Set(nullptr);
        qv::Log::ClearCaptured();
    }
    void TearDown() override {
        qv::HostMessages::Clear();
        qv::Engine::Shutdown();
        qv::DataDir::SetOverride("");
        ::unsetenv("QUORVEL_SETTINGS");
        qv::Settings::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Settings from a file of this test.
    void UseSettings(const std::string& json) {
        const std::string path = dir + "/settings.json";
        std::ofstream(path) << json;
        ::setenv("QUORVEL_SETTINGS", path.c_str(), 1);
        qv::Settings::Reset();
    }
    MessageRecorder* Receiver(const std::string& objectName = "GameContext") {
        return qv::GameObject::Create(objectName)->AddComponent<MessageRecorder>();
    }
};

}  // namespace qvtest
