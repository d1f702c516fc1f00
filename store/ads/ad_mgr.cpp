#include "store/ads/ad_mgr.h"

#include "platform/prefs/player_prefs.h"

using namespace qv;

void AdMgr::ResetStoneRecord() { PlayerPrefs::SetInt(AD_STONE_ACCUMULATOR, 0); }
