#pragma once
// Builds the hero page of the main menu into its page object: the roster, the button group,
// the passive-skill text, the three upgrade cards, the two active-skill buttons with their
// description windows, the new-hero pop-up and the stone window.
namespace qv {
class GameObject;
}

namespace qv::scenes {
void BuildHeroPage(GameObject* page);
}
