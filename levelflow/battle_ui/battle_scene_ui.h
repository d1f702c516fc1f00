#pragma once
// The battle scene's interface hub: the hint that flickers while a shot flies too long, the
// super-skill hint, the attack-warning markers, and the developer panel (shown only with
// the host's debug answer). Also holds the chest window and the side asset bar.
#include "battle/battle_views.h"
#include "core/util/zarn_singleton.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace qv {
class GameObject;
class Transform;
}  // namespace qv
class TreasureChestCtr;
class SideAssetCtr;

// It is the battle's screen while it lives: the battle's calls reach the hints, the volley's
// label and the lose road through it.
class BattleSceneUI : public ZarnSingleton::Singleton<BattleSceneUI>, public BattleScreen {
public:
    qv::Ref<qv::GameObject> tips;
    qv::Ref<qv::GameObject> warning;  // template of the marker
    qv::Ref<qv::GameObject> superSkillTips;
    qv::Ref<qv::GameObject> debugPanel;
    qv::Ref<TreasureChestCtr> treasureChest;
    qv::Ref<SideAssetCtr> sideAsset;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Flicker() override;
    void StopFlicker() override;
    void SetShotCountText(const std::string& text) override;
    void ShowCancelBtn(bool show) override;
    void OpenLoseScreen() override;
    void SetSuperSkillTips(bool val);
    // A marker made from the template at pos, unrotated, under parent.
    qv::GameObject* Warning(qv::Vector3 pos, qv::Transform* parent);

private:
    // The hints' own tween: a pulse of their scale, rewound when they hide.
    static qv::Tweener Pulse(qv::GameObject* g);
    static void Rewind(qv::GameObject* g, qv::Tweener& t);
    qv::Tweener tipsTween_, superTipsTween_;
};
