#pragma once
// The frontier art of a level button: the first time a level is the frontier its unlock
// plays once, half a second after the map shows it; from then on its art loops "playing".
// The preference "ShowedUnlockEffect" + level remembers that the unlock was shown.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class SkeletonGraphic;
}

class UnlockNewLevelSpine : public qv::Component {
public:
    static inline const std::string SHOWED_UNLOCK_EFFECT = "ShowedUnlockEffect";
    static constexpr float kUnlockDelay = 0.5f;

    std::string locked = "locked";  // never played
    std::string unlock = "unlock";
    std::string playing = "playing";
    qv::Ref<qv::SkeletonGraphic> skeletonGraphic;
    int level = 0;  // the frontier when it started
    bool isShowUnlock = false;
    bool hasPlayedAnimation = false;
    bool hasInvoked = false;

    // Asks for the unlock animation.
    void ShowUnlock() { isShowUnlock = true; }

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class M> static void Methods(M& m) { m.add("PlayUnlock", &UnlockNewLevelSpine::PlayUnlock); }
    QV_METHODS(UnlockNewLevelSpine)

private:
    void PlayUnlock();
    std::string Key() const { return SHOWED_UNLOCK_EFFECT + std::to_string(level); }
};
