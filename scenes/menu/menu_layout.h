#pragma once
// Where the chapter overview puts its pieces: the title row (total stars, title, VIP and
// settings), under it the row of entrances (sign-in, calendar, bestiary, the offer slot),
// then the grid of chapters. Shared by the builders that hang something on the overview.
#include "platform/engine/math.h"

namespace qv::scenes::menu_layout {
inline constexpr float kChapterGridTop = 200;          // from the overview's top edge
inline constexpr Vector2 kChapterButtonSize{190, 184};  // the chapter's button and its cover
inline constexpr float kEntranceRowY = -135;            // the entrance row's centre line
inline constexpr Vector2 kEntranceSize{150, 64};
// The entrances' centres from the overview's left edge, in the row's order.
inline constexpr float kSignInEntranceX = 100, kCalendarEntranceX = 265, kBestiaryEntranceX = 430;
}  // namespace qv::scenes::menu_layout
