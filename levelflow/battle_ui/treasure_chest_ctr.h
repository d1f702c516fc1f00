#pragma once
// The battle's treasure-chest window. A beaten chest monster's pay, already credited with the
// chest's record, is shown: the chest opens over a mask with a turning light, then the window
// shows the amounts. The battle stands still and takes no input meanwhile. The window closes by
// its button, the back key, or by itself once it has been read; closing gives the battle its
// time and input back and sends the pay flying to the side bar.
#include <string>

#include "battle/board/board_views.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv
class SideAssetCtr;

class TreasureChestCtr : public qv::Component, public ChestWindowView {
public:
    static constexpr float kLightAt = 2.5f;
    static constexpr float kWindowAt = 3.56f;
    static constexpr float kAutoCloseAfter = 3.0f;  // the window closes itself once read
    static constexpr int kOpenSound = 28;
    static constexpr int kClickSound = 0;
    static inline const std::string kOkName = "ChestOK";

    qv::Ref<qv::Text> coin, diamond;
    int coinAdd = 0, diamondAdd = 0;
    qv::Ref<qv::GameObject> blackMask, contents;  // the window
    qv::Ref<qv::GameObject> treasureChest, maskBG, rotatingCircle;  // the opening show
    qv::Ref<qv::Button> okButton;
    qv::Ref<SideAssetCtr> sideAsset;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    TreasureChestCtr* SetCoinNum(int num);
    TreasureChestCtr* SetDiamondNum(int num);
    void OpenChest(int gold, int diamond) override;
    TreasureChestCtr* Open();
    // Closes the window (a no-op when it is not open).
    void Close();
    void ClickOK();

    bool IsOpen() const { return open_; }
    bool WindowShown() const;

private:
    qv::Routine Show();
    void ShowAll(bool on);
    bool open_ = false;
    bool inputBefore_ = false;
    int shows_ = 0;  // the show that runs; an earlier one's routine stops at its next step
};
