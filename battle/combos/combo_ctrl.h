#pragma once
// The battle screen's combo display: the hit number, a bar towards the next combo level,
// the level caption with its sound, the hit effect in three strengths and the three praise
// badges, each popping once per turn. A combo of 200 completes a daily task.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Animation;
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace qv

class ComboCtrl : public qv::Component {
public:
    static constexpr int kDailyTaskCombo = 200;
    static constexpr int kDailyTaskId = 5;

    qv::Ref<qv::Image> comboBarFill;
    qv::Ref<qv::Text> comboLevelText;
    qv::Ref<qv::GameObject> hitsDisplayGameObject;
    qv::Ref<qv::SkeletonGraphic> hitEffect;
    qv::Ref<qv::Text> hitNum;
    std::vector<qv::AudioClip*> ComboLevelAudio;  // one per level; the last repeats
    std::vector<qv::Color> textColors;            // the number's colour per level, repeating
    qv::Ref<qv::Image> nice, great, perfect;
    qv::Ref<qv::GameObject> view_comboInfor;
    qv::Ref<qv::Animation> anim_viewTips;

    // The sheet item of the level caption, "{0}" for the level.
    static inline const std::string kLevelCaptionItem = "key_levelNum";

    void Start() override;
    void Hide();
    void Show();
    void ComboChange(int combo);
    void showTips();

    // Level and progress of a combo for start s and step t: {level, progress, whole}.
    struct Progress {
        int level = 0, progress = 0, whole = 0;
        float fill() const { return whole > 0 ? float(progress) / float(whole) : 0.f; }
    };
    static Progress ProgressOf(int combo, int start, int step);
    int CurrentLevel() const { return curLevel; }

private:
    void PopBadge(qv::Image* badge);
    qv::Routine ShowTipsRoutine();

    qv::Ref<qv::AudioSource> source;
    std::string lan = "LEVEL {0}";  // replaced by the sheet's caption when the counter starts
    int curLevel = 0;
    bool niceB = false, greatB = false, perfectB = false;
};
