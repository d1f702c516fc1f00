#pragma once
// The reward banner: announces an in-battle upgrade (or a potion drunk at the start), flies
// its icon to the running totals and applies the upgrade when it closes.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace qv

class ComboRewardCtrl : public qv::Component {
public:
    // Icon indices.
    static constexpr int kHp = 0, kCrt = 1, kBall = 2, kAtk = 3, kGZ = 4, kSpell = 5;
    static constexpr float kBannerHold = 1.7f;

    qv::Ref<qv::Text> bigText;    // the amount line
    qv::Ref<qv::Text> smallText;  // the reward name
    std::vector<std::string> en_zh_Fonts{"DejaVuSans", "DejaVuSans"};  // the name takes element 1
    std::vector<qv::Ref<qv::Image>> allIcons;
    std::vector<qv::Ref<qv::Transform>> allIconFlyPos;
    qv::Ref<qv::Text> crtRate, dmg, ball;  // the running totals
    qv::AudioClip* popUp = nullptr;
    qv::Ref<qv::Transform> flyingsParent;
    qv::Color rewardTextColor{1, 0.85f, 0.2f, 1};
    // Run when the banner closes; set by the upgrades, replaced by the next reward.
    std::function<void()> applyUpgrade;
    // Runs the upgrade the banner announced, once (its close does; a newer banner cutting it
    // short does too).
    void ApplyUpgrade();

    void Start() override;

    void SetHPReward(int value);
    void SetCrtReward(float value);
    void SetBallReward(int value);
    void SetAtkReward(int value);
    void SetGZReward(int value);
    void SetSpellReward(int value);
    void Show();
    void ShowPotionReward(qv::GameObject* potionIcon);
    void Hide();

    float CrtRateTotal() const { return crtRateTotal; }
    int DmgTotal() const { return dmgTotal; }
    int BallTotal() const { return ballTotal; }
    int CurIconIndex() const { return curIconIndex; }

private:
    void SetReward(int index, const std::string& amount, const std::string* name);
    void FlyIcon(qv::Transform* from, float moveSeconds, float scaleSeconds);
    void WriteTotal(int index);

    std::string lan_hp, lan_zhongji, lan_faqiu, lan_shanghai;
    std::vector<qv::Ref<qv::Image>> flyIcons;
    float crtRateTotal = 0;
    int dmgTotal = 0, ballTotal = 0;
    qv::Ref<qv::AudioSource> source;
    int curIconIndex = 0;
};
