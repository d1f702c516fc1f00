#pragma once
// The stone window: the stones the shown hero's card lacks, of one kind (0 damage, 1 hit-point,
// 2 effect stones), bought with diamonds or earned by a rewarded advert with a cool-down
// between stone adverts. Stones are credited and saved at once, whether or not the window is
// still open when an advert pays.
#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv

class BuyStoneWindowCtr : public qv::Component {
public:
    static constexpr int kClickSound = 0;
    static constexpr int kNoAdvertTip = 4, kRewardTip = 16;

    qv::Ref<qv::GameObject> objs;      // the whole window
    qv::Ref<qv::GameObject> contents;  // its panel, which shrinks as it closes
    std::array<qv::Ref<qv::GameObject>, 3> stonePictures;  // green, yellow, purple
    std::array<qv::Ref<qv::GameObject>, 3> stoneNames;
    qv::Ref<qv::Text> price;
    qv::Ref<qv::GameObject> buyGroup;  // the diamond offer; hidden when nothing is lacking
    qv::Ref<qv::Button> buy, watchAD, closeButton;
    qv::Ref<qv::Image> watchADIma;
    qv::Sprite yellowWatchAD, grayWatchAD;
    qv::Ref<qv::GameObject> countTime;
    qv::Ref<qv::Text> time;
    std::string nextTime;  // the cool-down line's own text, before the time left
    int watchADState = -1;   // 0 yellow, 1 grey
    int buyWindownID = -1;   // the stone kind of the last opening
    bool reSetWatchAd = false;
    float closeDuration = 0.3f;

    static inline qv::Ref<BuyStoneWindowCtr> Instance;

    void Open(int id);
    void Close_click();
    bool IsOpen() const;
    // Stones credited and saved, then shown; what an advert pays, open window or not.
    static void DisPlayAsset(int id, int count);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitPanel(int id, bool cooling);
    void PurchaseStone(int id);
    void OnWatchAd();
    void OnAdvertPaid(int id);
    // Hides the window; popBackKey when its back-key action is still on the stack.
    void CloseWindow(bool animate, bool popBackKey);
    bool backKeyPushed_ = false;
    int shownSeconds_ = -1;
};
