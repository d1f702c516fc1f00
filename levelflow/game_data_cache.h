#pragma once
// The menu scene's cache of decoded star results, shared by all level buttons so that 25
// buttons decode the profile's string once. The before-fight panel's Fight forgets it, and a
// new menu scene starts without one, so the map never draws from results older than the
// scene.
#include <optional>
#include <vector>

#include "core/levels/level_result_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class GameDataCache : public qv::Component {
public:
    using Results = std::vector<std::optional<StarFlags>>;
    static inline qv::Ref<GameDataCache> Instance;
    // Nothing while not cached.
    static inline std::optional<Results> LevelResult;

    qv::Ref<qv::GameObject> skillPanel;  // the before-fight panel "selectSkillPanel"

    void Awake() override;
    void OnDestroy() override;
};
