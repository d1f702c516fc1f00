/*
 * Reads and updates a profile's star string. Lookups go through LevelResult, which guards the
 * index, and Decode, which turns the character into flags; the star sums build on them, so a level
 * that is absent or not reached adds 0. The two Apply methods change the caller's string and
 * frontier index together and report the effect in an Update. Nothing is kept between calls.
 */
#include "core/levels/level_result_codec.h"

#include <algorithm>

std::string LevelResultCodec::NewEncodedString() {
    std::string s(NEW_PROFILE_LENGTH, NOT_REACHED);
    s[0] = '0';
    return s;
}

std::string LevelResultCodec::Encode(const StarFlags& flags) {
    int mask = 0;
    for (int i = 0; i < 3; ++i)
        if (flags[i]) mask |= 1 << i;
    // The mask is at most 7, so it fits one digit: the first and third star give 1 + 4, stored as
    // "5".
    return std::string(1, char('0' + mask));
}

std::optional<StarFlags> LevelResultCodec::Decode(char digit) {
    if (digit < '0' || digit > '9' || digit == NOT_REACHED) return std::nullopt;
    int v = digit - '0';
    return StarFlags{(v & 1) != 0, (v & 2) != 0, (v & 4) != 0};
}

std::optional<StarFlags> LevelResultCodec::Decode(std::string_view digit) {
    if (digit.size() != 1) return std::nullopt;
    return Decode(digit[0]);
}

int LevelResultCodec::StarCount(const StarFlags& flags) { return int(flags[0]) + int(flags[1]) + int(flags[2]); }

std::optional<StarFlags> LevelResultCodec::LevelResult(const std::string& encoded, int level) {
    if (level < 0 || size_t(level) >= encoded.size()) return std::nullopt;
    return Decode(encoded[size_t(level)]);
}

int LevelResultCodec::LevelStars(const std::string& encoded, int level) {
    auto flags = LevelResult(encoded, level);
    return flags ? StarCount(*flags) : 0;
}

int LevelResultCodec::ChapterStars(const std::string& encoded, int chapter) {
    int sum = 0;
    for (int l = LEVELS_PER_CHAPTER * chapter - (LEVELS_PER_CHAPTER - 1); l <= LEVELS_PER_CHAPTER * chapter; ++l)
        sum += LevelStars(encoded, l);
    return sum;
}

int LevelResultCodec::AllStars(const std::string& encoded) {
    int sum = 0;
    for (size_t l = 1; l < encoded.size(); ++l) sum += LevelStars(encoded, int(l));
    return sum;
}

// Adding 24 before the integer division rounds up: level 25 gives 49 / 25 - 1 = 0, level 26 gives
// 50 / 25 - 1 = 1. Level 0 is lifted to 1 and so shares chapter 0.
int LevelResultCodec::Chapter(int level) {
    int l = std::max(level, 1);
    return (l + LEVELS_PER_CHAPTER - 1) / LEVELS_PER_CHAPTER - 1;
}

void LevelResultCodec::SetLevelChar(std::string& encoded, int level, char c) {
    if (level < 0) return;
    if (size_t(level) >= encoded.size()) encoded.resize(size_t(level) + 1, NOT_REACHED);
    encoded[size_t(level)] = c;
}

LevelResultCodec::Update LevelResultCodec::ApplyResult(std::string& encoded, int& curLevelIndex, int L,
                                                       const StarFlags& flags, int n) {
    Update u;
    // Read before anything is written, since every flag of the Update compares with the earlier
    // result. With "0999", frontier 0 and two stars in level 0, the string becomes "3099" and the
    // frontier 1.
    int old = LevelStars(encoded, L);
    u.completed = old == 0 && n > 0;
    u.perfect = old <= 2 && n == 3;
    if (n > 0 && curLevelIndex == L) {
        u.frontierPassed = true;
        u.passedLevel = curLevelIndex;
        ++curLevelIndex;
    }
    // Only a better result replaces the old one; n = 0 also ends here.
    if (old >= n) return u;
    SetLevelChar(encoded, L, Encode(flags)[0]);
    // Runs after the frontier has moved, so the newly reached level becomes playable with no
    // stars; on a replay it rewrites the unchanged frontier.
    SetLevelChar(encoded, curLevelIndex, '0');
    u.stored = true;
    return u;
}

LevelResultCodec::Update LevelResultCodec::ApplyThreeStars(std::string& encoded, int& curLevelIndex, int L) {
    Update u;
    int old = LevelStars(encoded, L);
    u.completed = old == 0;
    u.perfect = old < 3;
    if (curLevelIndex == L) {
        u.frontierPassed = true;
        u.passedLevel = curLevelIndex;
        ++curLevelIndex;
    }
    // "7" is 1 + 2 + 4. No comparison is needed because no result beats three stars.
    SetLevelChar(encoded, L, '7');
    SetLevelChar(encoded, curLevelIndex, '0');
    u.stored = true;
    return u;
}
