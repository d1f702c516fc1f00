#pragma once
// Builds the Quests tab's daily-task panel into its page: the activity bar with its three
// chests and markers, and the six task rows.
namespace qv {
class GameObject;
}

namespace qv::scenes {
void BuildQuestsPage(GameObject* page);
}
