#pragma once
// The animation data table: per skeleton, its animations (duration and named events at
// their times), bones (offsets from the root) and skins. It stands in for the exported
// skeleton files, which carry far more than the game reads.
//
// data/anim/skeletons.json:
//   { "<skeleton>": { "base": "<other skeleton>",            (optional: inherit, then override)
//                     "animations": { "<name>": { "duration": 0.5, "loop": false,
//                                                 "events": [ { "name": "ding", "time": 0.4,
//                                                               "int": 0, "float": 0, "string": "" } ] } },
//                     "bones": { "<name>": [x, y] },
//                     "skins": [ "default", ... ] },
//     "_note": ... }                                          (keys starting with "_" are ignored)
// A skeleton name missing from the table gets a default skeleton in which every animation
// exists and lasts kDefaultDuration.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace qv {

struct AnimEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One animation of a skeleton (or one clip of a clip animation).
class AnimationData {
public:
    std::string name;
    float duration = 0;
    bool loop = false;              // only clip animations read it; skeletal tracks choose per play
    std::vector<AnimEvent> events;  // sorted by time

    const std::string& Name() const { return name; }
    float Duration() const { return duration; }
};

class SkeletonData {
public:
    std::string name;
    bool isDefault = false;  // not in the table: every animation exists with the default length

    // Null when the skeleton has no such animation (never for a default skeleton).
    const AnimationData* FindAnimation(std::string_view animationName) const;
    // Null when the table lists no such bone.
    const Vector2* FindBone(std::string_view boneName) const;
    // A skeleton without a skin list accepts any skin name.
    bool HasSkin(std::string_view skinName) const;

    const std::map<std::string, AnimationData, std::less<>>& animations() const { return animations_; }
    const std::map<std::string, Vector2, std::less<>>& bones() const { return bones_; }
    const std::vector<std::string>& skins() const { return skins_; }

    // Fills the skeleton (the table loader; code that builds data by hand).
    void Assign(std::map<std::string, AnimationData, std::less<>> animations,
                std::map<std::string, Vector2, std::less<>> bones, std::vector<std::string> skins);

private:
    std::map<std::string, AnimationData, std::less<>> animations_;
    std::map<std::string, Vector2, std::less<>> bones_;
    std::vector<std::string> skins_;
    // Made on demand for default skeletons; map nodes never move.
    mutable std::map<std::string, AnimationData, std::less<>> defaults_;
};

class AnimData {
public:
    static constexpr float kDefaultDuration = 1.0f;

    // Replaces the table with the file's contents. On a missing or malformed file the
    // current table stays and the failure is logged. Skeletons handed out earlier stay valid.
    static bool LoadTable(const std::string& path);
    static bool LoadTableFromString(const std::string& json, const std::string& origin = "<text>");
    // The built-in path: <data root>/anim/skeletons.json.
    static std::string DefaultTablePath();
    // Path of the table in use ("" before the first load).
    static const std::string& TablePath();

    // The table's skeleton, or null. Loads the default table on first use.
    static const SkeletonData* FindSkeleton(std::string_view name);
    // The table's skeleton, or a default one for an unknown name (warned once per name).
    static const SkeletonData* GetSkeleton(std::string_view name);
    static std::vector<std::string> SkeletonNames();
};

}  // namespace qv
