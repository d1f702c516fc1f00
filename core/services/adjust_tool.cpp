#include "core/services/adjust_tool.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/services/attribution_service.h"

using namespace qv;

namespace {
constexpr std::array<int, 14> kTrackedLevels = {5, 10, 13, 15, 20, 25, 30, 35, 40, 45, 50, 60, 80, 100};
}

void AdjustTool::TrackEvent(const std::string& tokenName) {
    std::string token = Settings::GetString("attribution." + tokenName);
    if (token.empty()) {
        Log::Warning("attribution: no token set for " + tokenName);
        return;
    }
    AttributionEvent e;
    e.token = token;
    AttributionService::Get().TrackEvent(e);
}

void AdjustTool::OnLevelPassed(int levelIndex) {
    if (std::find(kTrackedLevels.begin(), kTrackedLevels.end(), levelIndex) == kTrackedLevels.end()) return;
    char name[16];
    std::snprintf(name, sizeof name, "level_%03d", levelIndex);
    TrackEvent(name);
}

void AdjustTool::OnDay2Login() { TrackEvent("day2_login"); }
void AdjustTool::OnDay3Login() { TrackEvent("day3_login"); }
