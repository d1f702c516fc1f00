/*
 * Turns game events into attribution events in two steps: an event gives a role, and the role
 * gives a token from the settings. Level passes go through MilestoneOf first, and levels without a
 * milestone send nothing. Both senders drop the event when Token returns empty text.
 */
#include "core/services/adjust_tool.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/services/attribution_service.h"

using namespace qv;

namespace {
constexpr std::array<int, 14> kTrackedLevels = {5, 10, 13, 15, 20, 25, 30, 35, 40, 45, 50, 60, 80, 100};

// Warns on each call with an unset token, then leaves the decision to skip sending to the caller.
std::string Token(const std::string& role) {
    std::string token = Settings::GetString("attribution." + role);
    if (token.empty()) Log::Warning("attribution: no token set for " + role);
    return token;
}
}  // namespace

std::string AdjustTool::MilestoneOf(int levelIndex) {
    for (int level : kTrackedLevels) {
        if (level != levelIndex) continue;
        char name[16];
        // Zero padding makes level 5 "level_005", which must match the role in the settings key
        // "attribution.level_005".
        std::snprintf(name, sizeof name, "level_%03d", levelIndex);
        return name;
    }
    return {};
}

void AdjustTool::OnLevelPassed(int levelIndex) {
    std::string role = MilestoneOf(levelIndex);
    if (!role.empty()) AdjustLog(role);
}

void AdjustTool::OnDay2Login() { AdjustLog(Day2Login); }
void AdjustTool::OnDay3Login() { AdjustLog(Day3Login); }

void AdjustTool::AdjustLog(const std::string& role) {
    std::string token = Token(role);
    if (!token.empty()) AttributionService::Get().TrackEvent(AttributionEvent::Token(std::move(token)));
}

void AdjustTool::AdjustRevenue(const std::string& role, double revenue, const std::string& currency,
                               const std::string& transactionId) {
    std::string token = Token(role);
    if (!token.empty())
        AttributionService::Get().TrackEvent(AttributionEvent::Revenue(std::move(token), revenue, currency, transactionId));
}
