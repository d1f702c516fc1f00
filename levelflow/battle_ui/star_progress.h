#pragma once
// The battle screen's star bar: from 3 s into the battle it shows the stars earned so far
// (the win, enough kills, enough hit points left) as a fill and as star objects.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Image;
}  // namespace qv
class LevelResult;

class StarProgress : public qv::Component {
public:
    static constexpr float kQuietSeconds = 3;

    qv::Ref<qv::Image> Progress;
    std::vector<qv::Ref<qv::GameObject>> Star;
    float OneStar = 0.15f, TweStar = 0.5f, ThreeStar = 1;
    std::vector<float> startProgress{0.15f, 0.5f, 1.0f};  // the fill per star count
    float delay = 0;

    StarProgress* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Stars earned so far by a battle's result: its win, enough kills, enough hit points.
    static int StarsOf(const LevelResult& result);
    // The fill for a star count; 0 for none, or for a count the table does not cover.
    float FillFor(int stars) const;

private:
    void Draw(int stars);
    qv::Ref<StarProgress> instance_;
};
