#include "battle/battle_views.h"

namespace {
BattleScreen* screen_ = nullptr;
}

BattleScreen& BattleScreen::Get() {
    static BattleScreen none;
    return screen_ ? *screen_ : none;
}
void BattleScreen::Register(BattleScreen* screen) { screen_ = screen; }
void BattleScreen::Unregister(BattleScreen* screen) {
    if (screen_ == screen) screen_ = nullptr;
}
