// The rate-us prompts: which return to the level page opens which, each once, and none after
// the player chose to rate.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/host/host_names.h"
#include "platform/host/scripted_host.h"
#include "store/services/rate_us_ctr.h"
#include "tests/store/store_support.h"

namespace {
using namespace qv;

struct RateUsTest : storetest::StoreTest {
    RateUsCtr* pop = nullptr;
    void SetUp() override {
        StoreTest::SetUp();
        GameObject* root = GameObject::Create("RateUsPanel");
        GameObject::Create("BlackMask", root->transform())->SetActive(false);
        GameObject::Create("Contents", root->transform())->SetActive(false);
        pop = root->AddComponent<RateUsCtr>();
        Frames(1);
    }
    bool Shown() const { return pop->contents->activeSelf(); }
    // A return to the level page on `now`; what opened.
    std::string ReturnOn(DateTime now, bool won, int hero) {
        Clock::SetFake(now);
        GameContext::WinGameOnTheLastOne = won;
        GameContext::RecentlyUsedRole = hero;
        pop->openType.clear();
        pop->contents->SetActive(false);
        RateUsCtr::CheckOnChooseLevelPage();
        return Shown() ? pop->openType : "";
    }
};

TEST_F(RateUsTest, TheThirdCalendarDayPromptOnAWinAcrossNewYear) {
    struct Case {
        const char* what;
        DateTime first, now;
        bool won;
        const char* opens;
    } cases[] = {
        {"the next day", DateTime::FromParts(2026, 4, 10, 9), DateTime::FromParts(2026, 4, 11, 23), true, ""},
        {"two days on, a win", DateTime::FromParts(2026, 4, 10, 23), DateTime::FromParts(2026, 4, 12, 0, 5), true, "Day3"},
        {"two days on, a loss", DateTime::FromParts(2026, 4, 10, 9), DateTime::FromParts(2026, 4, 12, 9), false, ""},
        {"over New Year", DateTime::FromParts(2026, 12, 31, 9), DateTime::FromParts(2027, 1, 2, 9), true, "Day3"},
    };
    for (const Case& c : cases) {
        Profile() = UserProfiles();
        Profile().signUpDay = c.first.ToString();
        EXPECT_EQ(ReturnOn(c.now, c.won, 0), c.opens) << c.what;
        EXPECT_EQ(Profile().isRateUsEverShowDay3, *c.opens ? 1 : 0) << c.what;
    }
}

TEST_F(RateUsTest, TheFireHeroPromptOnceAndNoneAfterRating) {
    Profile().signUpDay = Clock::Now().ToString();  // the first day: no third-day prompt
    EXPECT_EQ(ReturnOn(Clock::Now(), false, RateUsCtr::kFireHero), "");
    EXPECT_EQ(ReturnOn(Clock::Now(), true, 2), "");
    EXPECT_EQ(ReturnOn(Clock::Now(), true, RateUsCtr::kFireHero), "Fire");
    EXPECT_EQ(Profile().isRateUsEverShowFire, 1);
    EXPECT_EQ(ReturnOn(Clock::Now(), true, RateUsCtr::kFireHero), "");

    // Rating marks the player and asks the host for its rating page; no prompt opens again.
    Profile().isRateUsEverShowFire = 0;
    ASSERT_EQ(ReturnOn(Clock::Now(), true, RateUsCtr::kFireHero), "Fire");
    pop->RateUs();
    Frames(30);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Profile().isRated, 1);
    const auto& calls = sandbox.host->Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const HostCall& h) { return h.method == host::kRateUs; }), 1);
    Profile().isRateUsEverShowFire = 0;
    Profile().isRateUsEverShowDay3 = 0;
    EXPECT_EQ(ReturnOn(Clock::Now().AddDays(5), true, RateUsCtr::kFireHero), "");
    // Kept: a new process reads the player as rated.
    Restart();
    EXPECT_EQ(Profile().isRated, 1);
}

}  // namespace
