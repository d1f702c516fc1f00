#pragma once
// Shared set-up of the language tests: a private preference store, a fresh world, English
// as the current language, and small sheets made from text for the cases that need their
// own rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/texts/language_id_record.h"
#include "core/texts/language_sheets.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/host/settings.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/temp_dir.h"

namespace langtest {

constexpr double kDt = 1.0 / 60;

using qvtest::MakeTempDir;

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) qv::Engine::Frame(kDt);
}

struct LangTest : ::testing::Test {
    std::string dir = MakeTempDir("t");

    void SetUp() override {
        qv::Log::SetStderrEnabled(false);
        qv::Log::ClearCaptured();
        qv::Engine::Shutdown();
        qv::DataDir::SetOverride(dir);
        ASSERT_TRUE(qv::PlayerPrefs::Open(dir));
        LanguageIDRecord::LanguageID = 0;
    }
    void TearDown() override {
        qv::Engine::Shutdown();
        qv::PlayerPrefs::Close();
        LanguageIDRecord::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A manager woken after its designer values are set (as a scene builds it).
    static StaticTextLanguagePackageManager* MakeManager(
        const std::function<void(StaticTextLanguagePackageManager&)>& design) {
        qv::Resources::Register("Test/TextManager", [design](qv::GameObject& root) {
            design(*root.AddComponent<StaticTextLanguagePackageManager>());
        });
        qv::GameObject* g = qv::Instantiate(qv::Resources::Load("Test/TextManager"));
        return g->GetComponent<StaticTextLanguagePackageManager>();
    }
    static StaticTextLanguagePackageManager* MakeShippedManager() {
        return MakeManager([](StaticTextLanguagePackageManager& m) { m.UseShippedSheets(); });
    }
    // The same small sheet for every language, with the language id written into each text.
    static void UseSheetsFrom(StaticTextLanguagePackageManager& m, const std::string& text) {
        std::shared_ptr<const StaticTextSheet>* slots[] = {&m.enLanguage, &m.zhLanguage, &m.fanLanguage,
                                                           &m.faYu,       &m.deYu,       &m.xiBan,
                                                           &m.puTao,      &m.tuErQi,     &m.russian};
        for (int lan = 0; lan < 9; ++lan) {
            std::string own = text;
            for (size_t at = own.find("@"); at != std::string::npos; at = own.find("@")) own.replace(at, 1, std::to_string(lan));
            *slots[lan] = std::make_shared<const StaticTextSheet>(LanguageSheets::ParseStaticText("Test" + std::to_string(lan), own));
        }
        m.fonts = {"font0", "font1", "font2", "font3", "font4"};
    }
};

}  // namespace langtest
