#pragma once
// One row of a level table: a level's stamina cost, monster speed, kill target, the three
// star rewards and its monster rows as text. The battle asks the row for its parsed rounds.
#include <array>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/achievement_reward.h"

// A malformed level table or spawn list. Thrown by the parsers and caught where a table is
// loaded or a level is built, so that a bad table never takes the game down.
class LevelConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LvItem {
public:
    static constexpr int COL = 6;
    static constexpr int ROW = 9;
    static constexpr int MIN_MOB_ID = -1;  // -1 is an empty cell
    static constexpr int MAX_MOB_ID = 50;

    using MobRows = std::vector<std::vector<int>>;
    using GrassGrid = std::array<std::array<int, COL>, ROW>;

    int levelId = 0;
    int speed = 0;
    int stamina = 0;
    int needKill = 0;
    int roundCount = 0;        // the rounds of allInOne, set when the table is read
    std::string allInOne;      // the rounds: rows split by ";", cells by ","
    std::string preSpawn;      // the rows on the board before the first turn
    std::string grasses;       // grass grid text; empty for table rows
    AchievementReward star1reward;
    AchievementReward star2reward;
    AchievementReward star3reward;

    // The rounds, one board row of monster ids per round. Throws LevelConfigError when there
    // are no rounds; every cell fault is read as GetMobDeploy reads it.
    MobRows GetMobDeployFromOne() const;
    int RoundCount() const;
    // Whether any cell of the rounds or the pre-spawned rows holds one of the ids (quietly:
    // a faulty cell is no id).
    bool HoldsAny(const std::vector<int>& ids) const;
    // The pre-spawned rows (possibly none).
    MobRows GetPreSpawnMobs() const;
    // The 9 by 6 grass grid of 0 and 1, or nothing when the row has no grass text.
    std::optional<GrassGrid> GetGrasses() const;

    static std::vector<std::string> GetLines(const std::string& text);
    // The one reading of a spawn list, so that a faulty row stays playable: a cell that is not
    // a number becomes empty (-1) with a warning, an id outside -1..50 becomes empty with an
    // error, and each row is made one board row wide (missing cells empty, extra ones dropped,
    // with a warning).
    static MobRows GetMobDeploy(const std::vector<std::string>& rows);
};

// Small text helpers shared by the level parsers.
namespace level_text {
// Splits at sep, keeping empty parts: "" gives one empty part, "a;" gives "a" and "".
std::vector<std::string_view> Split(std::string_view text, char sep);
// A 32-bit decimal integer with optional sign and surrounding white space.
bool TryParseInt(std::string_view text, int& out);
// Replaces {0}, {1}, ... in pattern by the given texts.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
}  // namespace level_text
