#include "battle/board/board_views.h"

namespace {
NewEnemyView* card_ = nullptr;
CoinBarView* bar_ = nullptr;
ChestWindowView* chest_ = nullptr;
}  // namespace

NewEnemyView& NewEnemyView::Get() {
    static NewEnemyView none;
    return card_ ? *card_ : none;
}
void NewEnemyView::Register(NewEnemyView* view) { card_ = view; }
void NewEnemyView::Unregister(NewEnemyView* view) {
    if (card_ == view) card_ = nullptr;
}

CoinBarView& CoinBarView::Get() {
    static CoinBarView none;
    return bar_ ? *bar_ : none;
}
bool CoinBarView::Present() { return bar_ != nullptr; }
void CoinBarView::Register(CoinBarView* view) { bar_ = view; }
void CoinBarView::Unregister(CoinBarView* view) {
    if (bar_ == view) bar_ = nullptr;
}

ChestWindowView& ChestWindowView::Get() {
    static ChestWindowView none;
    return chest_ ? *chest_ : none;
}
void ChestWindowView::Register(ChestWindowView* view) { chest_ = view; }
void ChestWindowView::Unregister(ChestWindowView* view) {
    if (chest_ == view) chest_ = nullptr;
}
