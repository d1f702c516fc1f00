#pragma once
// The shared full-screen pop-up of received goods: one tile per kind of a bundle, in two
// rows (coin, diamond and stamina above; the stones and potions below) under one of five
// titles. A tap anywhere, or the back key, closes it: the tiles go, five small icons of each
// kind fly one by one to that kind's counter, and after a short input block the givers'
// after-close actions run once.
//
// It only shows. A giver credits and saves the goods before it shows them, so closing,
// tapping twice or leaving the scene mid-flight never changes a balance.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menu/widgets/awards_for_player.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_event.h"

namespace qv {
class Button;
class GameObject;
class Transform;
}  // namespace qv
class ContentObj;

class PlayerGetAssetDisplay : public qv::Component {
public:
    using AwardItem = AwardsForPlayer::AwardItem;
    using FullScreenOnClick = qv::UiEvent<>;
    static constexpr int kAwardKinds = 9;
    static constexpr int kFlyCopies = 5;
    static constexpr float kFlyGap = 0.06f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kFlyScale = 0.5f;
    static constexpr float kInputBlockSeconds = 0.3f;
    static constexpr float kWaitSeconds = 1.0f;
    static constexpr int kShownSound = 3;  // the givers play it as they show goods
    // How long the back-key registration waits for the menu's own back action (pushed 0.3 s
    // after a return from battle) before it goes on the stack anyway.
    static constexpr float kBackKeyWaitSeconds = 0.5f;
    // Titles, children of AllTitleParent.
    enum Title { kPurchase = 0, kAchievement = 1, kNewbie = 2, kNewSkill = 3, kDailyChest = 4 };

    struct ContentSprite {
        qv::Sprite stamina, coin, diamond, magicStone, purpleStone, yellowStone, luckMed, powerMed, magicMed;
    };

    // One-shot slot: a store tile parks the showing of its purchase details here before it
    // starts a purchase; the purchase success runs it once and empties it.
    static inline std::function<void()> ShoppingDetailsShow;

    ContentSprite contentSprite;
    qv::Ref<ContentObj> contentObj;  // the tile template (hidden)
    qv::Ref<qv::Button> screenBtn;
    qv::Ref<qv::Transform> content;         // upper row
    qv::Ref<qv::Transform> stoneContainer;  // lower row
    AwardsForPlayer m_awardPanle;
    qv::Ref<qv::GameObject> diamondFly, coinFly, staminaFly, greenStoneFly, yellowStoneFly, purpleStoneFly,
        luckMedFly, powerMedFly, magicMedFly;
    qv::Ref<qv::Transform> stonesTargetPos, diamondPos, coinPos, staminaPos, battlePos;
    qv::Ref<qv::Transform> AllTitleParent;
    qv::Ref<qv::GameObject> objectPool;
    bool fly = true;
    bool echo = true;

    FullScreenOnClick& FullScreenClick() { return fullScreenClick; }

    // ---- configuration; each returns the pop-up ----
    PlayerGetAssetDisplay* SetTextDisplay(int index);
    PlayerGetAssetDisplay* SetActive();
    PlayerGetAssetDisplay* SetAwardsContent(const AwardsForPlayer& bundle);
    PlayerGetAssetDisplay* SetContentsImageInfo();
    PlayerGetAssetDisplay* SetFly(bool v);
    PlayerGetAssetDisplay* Wait();

    // Puts back the menu that the before-fight panel recorded on a stamina-short detour.
    void GotoEnterGame();
    void PutObjectToThePool(qv::GameObject* picture);
    void CleanObjectPool();

    // The close (tap or back key); refused while echo is false.
    void Close();
    bool IsShown() const;
    // The scene's pop-up, inactive included; null when the scene has none.
    static PlayerGetAssetDisplay* Find();

    void Awake() override;

    // Per kind: its sprite slot, whether it goes in the upper row, its flight target and its
    // arrival sound.
    const qv::Sprite& SpriteOf(AwardItem kind) const;
    static bool UpperRow(AwardItem kind);
    qv::Transform* TargetOf(AwardItem kind) const;
    static int SoundOf(AwardItem kind);
    qv::Ref<qv::GameObject>& FlyRef(AwardItem kind);

private:
    qv::GameObject* Panel() const;
    qv::Routine RegisterBackKey();
    qv::Routine FlyKind(std::vector<qv::Ref<qv::GameObject>> copies, qv::Ref<qv::Transform> target, int sound);
    void AwardsFlyToTop();
    void ExecuteFullScreenClick();

    FullScreenOnClick fullScreenClick;
    bool waitingForBackKey_ = false;
    bool backKeyPushed_ = false;
    int backKeyDepth_ = 0;  // the stack's size just after this show pushed its action
    int showId_ = 0;        // counts shows, so an old back-key action closes nothing new
};
