#pragma once
// Slots the hero operations call into other screens through, so that the hero model does not
// reach into them. Unset, nothing runs.
#include <functional>

struct HeroEvents {
    // After a hero was unlocked and saved: the achievement list shows its new hero count.
    static inline std::function<void()> charUnlocked;
};
