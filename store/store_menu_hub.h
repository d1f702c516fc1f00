#pragma once
// What the store's screens ask of the main menu's hub: leave a window, go back to the menu's
// first page, open a store page, redraw the counters. The menu registers its answer when the
// game starts; unregistered (a scene without the menu), every call does nothing.
class StoreMenuHub {
public:
    virtual ~StoreMenuHub() = default;
    virtual void ClosePanel() {}
    virtual void BackToMainMenu() {}
    virtual void GotoDiamondStore() {}
    virtual void GotoPackageStore() {}
    virtual void RefreshUserInfo() {}

    static StoreMenuHub& Get();
    // Returns the one registered before (null unregisters).
    static StoreMenuHub* Register(StoreMenuHub* hub);
};
