/*
 * Keeps one pointer to the registered hub; while it is null, Get answers with a shared do-nothing
 * StoreMenuHub.
 */
#include "store/store_menu_hub.h"

namespace {
StoreMenuHub*& Current() {
    static StoreMenuHub* hub = nullptr;
    return hub;
}
}  // namespace

StoreMenuHub& StoreMenuHub::Get() {
    static StoreMenuHub none;
    return Current() ? *Current() : none;
}

StoreMenuHub* StoreMenuHub::Register(StoreMenuHub* hub) {
    StoreMenuHub* previous = Current();
    Current() = hub;
    return previous;
}
