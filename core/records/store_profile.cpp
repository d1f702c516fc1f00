/*
 * Stamps both refill times from one clock reading, so they start equal.
 */
#include "core/records/store_profile.h"

#include "platform/engine/clock.h"

using namespace qv;

StoreProfile::StoreProfile() {
    const std::string now = Clock::Now().ToString();
    lastFreePackTime = now;
    lastAdTime = now;
}
