#pragma once
// The small windows around buying: the waiting mask while the store answers, the pop-up of
// what a purchase granted, the menu's not-enough-diamonds window and the battle's panel that
// leads back to the diamond store.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv
struct GrantedGoods;

// Texts of the language sheets shown as toasts.
namespace PurchasePopups {
void ShowText(const std::string& item);
}

// Covers the screen while a purchase waits for the store. It always goes: at the host's
// answer, or after kTimeoutSeconds with a message (a later answer still grants in full).
class ActivityIndicator : public qv::Component {
public:
    static constexpr float kTimeoutSeconds = 30;
    qv::Ref<qv::GameObject> OpMask;

    void ShowActivityIndicator();
    void HideActivityIndicator();
    bool Showing() const;

    // On the scene's indicator, when it has one.
    static void ShowInScene();
    static void HideInScene();

private:
    qv::Routine TimeOut();
    qv::Coroutine timer_;
};

// The pop-up of one granted purchase: the rows of what it credited, tapped away.
class PurchaseSuccessPanel : public qv::Component {
public:
    static constexpr int kShownSound = 6;
    // Row objects by kind, each with an "amount" label child; kinds without a row are skipped.
    qv::Ref<qv::GameObject> gold, diamond, stamina, magicStone, bookPage, hpStone, dmgStone, effectStone,
        unlimited, hero;
    qv::Ref<qv::Button> screenBtn;

    void Show(const GrantedGoods& goods);
    void Close();
    void Awake() override;
};

// The menu's window offered when diamonds run short.
class DiamondNotEnough : public qv::Component {
public:
    static inline qv::Ref<DiamondNotEnough> Instance;
    void Open();
    void Close();
    // Leaves the window for the diamond store page.
    void GoToStore();
    void Awake() override;
};

// The battle scene's not-enough-diamonds panel: "BUY" goes to the menu's diamond store.
class Back2MainMenu : public qv::Component {
public:
    static constexpr int kLoadingScene = 1;
    qv::Ref<qv::Button> buyDiamond, close;
    qv::Ref<qv::GameObject> DiamondNotEnoughPanel;
    void Awake() override;
};
