#pragma once
// Builds the Quests tab into its page: two switches, the daily-task panel (the activity bar
// with its three chests and markers, and the six task rows) and the achievement list (eight
// rows, the super shot and the spell sharing one).
namespace qv {
class GameObject;
}

namespace qv::scenes {
void BuildQuestsPage(GameObject* page);
}
