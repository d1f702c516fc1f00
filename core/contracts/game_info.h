#pragma once
// The chapter the level map shows, counted from 0: set by the menu's chapter buttons and by
// the daily tasks' battle button, read by the level map.
class GameInfo {
public:
    static inline int ChapterID = 0;
};
