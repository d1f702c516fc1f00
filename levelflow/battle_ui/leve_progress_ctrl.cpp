/*
 * Writes the battle's round label from two counts: round 6 of 5 reads "5/5", and an unset label is
 * skipped.
 */
#include "levelflow/battle_ui/leve_progress_ctrl.h"

#include <algorithm>

#include "platform/ui/text.h"

std::string LeveProgressCtrl::RoundText(int curRound, int totalRound) {
    return std::to_string(std::min(curRound, totalRound)) + "/" + std::to_string(totalRound);
}

void LeveProgressCtrl::UpdateprogressText(int curRound, int totalRound) {
    if (textProgress) textProgress->text = RoundText(curRound, totalRound);
}
