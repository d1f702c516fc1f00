#pragma once
// The star-result string of the profile: character i is level i, "9" not yet reached,
// "0" to "7" the mask of its three stars (bit 0 the first star). Pure functions, so the
// context's operations and the tests share one reading of the string.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using StarFlags = std::array<bool, 3>;

class LevelResultCodec {
public:
    static constexpr char NOT_REACHED = '9';
    static constexpr int LEVELS_PER_CHAPTER = 25;
    static constexpr int NEW_PROFILE_LENGTH = 304;

    // "0" for level 0 and "9" for levels 1 to 303.
    static std::string NewEncodedString();

    // The digit of the mask of the three flags.
    static std::string Encode(const StarFlags& flags);
    // Nothing for "9" (and for anything that is not a digit); else the flags of the digit.
    static std::optional<StarFlags> Decode(std::string_view digit);
    static std::optional<StarFlags> Decode(char digit);
    static int StarCount(const StarFlags& flags);

    // Level lookups; a level past the end of the string reads as not reached.
    static std::optional<StarFlags> LevelResult(const std::string& encoded, int level);
    static int LevelStars(const std::string& encoded, int level);
    // Sum over levels 25c - 24 to 25c of 1-based chapter c.
    static int ChapterStars(const std::string& encoded, int chapter);
    // Sum over levels 1 to the end: the tutorial level 0 is left out.
    static int AllStars(const std::string& encoded);
    // 0-based chapter: ceil(max(level, 1) / 25) - 1.
    static int Chapter(int level);

    // Writes one character, padding a short string with "9" up to the level.
    static void SetLevelChar(std::string& encoded, int level, char c);

    // What storing a result did, for the context to send its counters and events.
    struct Update {
        bool completed = false;      // first win with stars: completeLevel + 1
        bool perfect = false;        // first three-star result: perfectCompleteLevel + 1
        bool frontierPassed = false; // the frontier level was won and moved on by one
        int passedLevel = -1;        // the frontier before it moved
        bool stored = false;         // the string changed
    };
    // A won battle of level L with the given flags and their count n.
    static Update ApplyResult(std::string& encoded, int& curLevelIndex, int L, const StarFlags& flags, int n);
    // Three stars for level L, as the three-star advert grants them.
    static Update ApplyThreeStars(std::string& encoded, int& curLevelIndex, int L);
};
