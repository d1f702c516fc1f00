#pragma once
// What stands around the chapter map: the cover of a chapter the frontier has not reached,
// the chapter's title, and the player's total stars.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Text;
}  // namespace qv

// The cover over one chapter: it stays until the frontier's chapter reaches MapID, and once
// lifted the chapter stays open ("MapID" + MapID = "Unlock").
class LockedMap : public qv::Component {
public:
    static inline const std::string MAP_ID = "MapID";
    static inline const std::string UNLOCK = "Unlock";

    qv::Ref<qv::GameObject> map;  // what the cover hides
    int MapID = 0;                // the chapter, from 0

    static bool IsUnlocked(int mapID);
    void Start() override;
    // Applies the rule again (the map shows each time it opens).
    void Refresh();
    void OnEnable() override { Refresh(); }
};

// Of its first totalChapter children, only the child of the chapter shown is active.
class ChapterTitleCtr : public qv::Component {
public:
    int totalChapter = 12;
    void Start() override { Show(); }
    void OnEnable() override { Show(); }
    void Show();
};

// The total stars, refreshed each time the label shows: the sheet's "key_gameProgress" with
// every "~" replaced by the count.
class LevelProgressControl : public qv::Component {
public:
    static inline const std::string kItem = "key_gameProgress";
    qv::Ref<qv::Text> t_starNum;
    void OnEnable() override;
};
