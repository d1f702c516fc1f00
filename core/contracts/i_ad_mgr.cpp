/*
 * Reads both advert unit ids from the settings on each call, caching nothing here.
 */
#include "core/contracts/i_ad_mgr.h"

#include "platform/host/settings.h"

std::string IAdMgr::RewardedUnitId() { return qv::Settings::GetString("advert.rewarded_unit"); }
std::string IAdMgr::InterstitialUnitId() { return qv::Settings::GetString("advert.interstitial_unit"); }
