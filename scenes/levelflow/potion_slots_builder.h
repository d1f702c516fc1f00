#pragma once
// The before-fight panel's potion row and its two windows: three slots (lucky, damage,
// magic), each with its chain, count, bonus and chosen mark; the description window that a
// breaking chain opens and the buy window of an empty slot.
class SelectSkillPanel;
namespace qv {
class Transform;
}

namespace qv::scenes {
// body: the panel's scaled body (the row goes in it); panel: the panel's own object (the
// windows go over the body).
void AddPotionSlots(SelectSkillPanel* skillPanel, Transform* body, Transform* panel, float rowY);
}  // namespace qv::scenes
