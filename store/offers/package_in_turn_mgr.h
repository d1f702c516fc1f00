#pragma once
// The rotating offer of the main menu: the newbie pack, the thunder pack and the extra-value
// pack take the offer slot in turn, one calendar-clock day each, with an entrance button and
// a countdown. The newbie pack has one turn for good; the thunder pack leaves the turn once
// the lightning hero is owned; the extra-value pack always stays. The end of the running turn
// is kept in the preferences in the one fixed date form (older saves' forms read back), so a
// turn that ended while the game was closed gives way at the menu's first tick.
//
// The tick runs every second while the menu lives and allocates nothing: the turn's end is
// kept parsed, the countdown is written into a fixed buffer and a label only when it changed.
//
// While a tutorial leads the player the slot shows nothing and opens nothing.
//
// The thunder pack's window buys the pack through the store's purchase road; its gold,
// diamonds and hero are granted with the purchase itself (StoreConfig), so nothing is parked
// here. The window closes by its button and by the back key alike, and either way tells the
// start-up chain (PopWindowHook).
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Text;
}  // namespace qv
struct TimeSpan;

class packageInTurnMgr : public qv::Component {
public:
    static inline const std::string kCurrentPackKey = "currentShowingPackage";
    // Holds the end of the running turn, not its start.
    static inline const std::string kDueKey = "currentShowPackageStartDateTime";
    static inline const std::string kNewbieShowedKey = "IsNewbiePackShowedOnce";
    static inline const std::string kNewbiePurchasedKey = "IsNewbiePackPurchased";
    static inline const std::string kThunderPurchasedKey = "IsThunderPurchased";
    static constexpr int kNewbie = 0, kThunder = 1, kValue = 2;
    static constexpr double kTurnDays = 1;
    static constexpr float kTickSeconds = 1;
    static constexpr float kCloseSeconds = 0.3f;

    class Pack {
    public:
        virtual ~Pack() = default;
        qv::Ref<qv::GameObject> entrance;
        qv::Ref<qv::Text> countdown;
        // The offer may not be shown now.
        virtual bool IsInvalid() const { return false; }
        virtual void SetShow(bool on);
        // Receives the countdown text every second while the offer is shown.
        void OnUpdate(const char* text);
    };
    class NewBiePack : public Pack {
    public:
        bool IsInvalid() const override;
    };
    class ThunderPack : public Pack {
    public:
        bool IsInvalid() const override;
    };
    class Valueablepack : public Pack {};

    static inline qv::Ref<packageInTurnMgr> Instance;

    // Scene objects.
    qv::Ref<qv::GameObject> newBie, Lightning, resources;
    qv::Ref<qv::GameObject> NewBiePackageWindow, ValueablePackageWindow, buylightningWindow;
    qv::Ref<qv::GameObject> content;  // the thunder window's panel, the part that shrinks on close
    qv::Ref<qv::Text> NewBieWindowCountDownText, lightningWindowCoutDownText, ValueableCountDownText;

    std::array<std::unique_ptr<Pack>, 3> packages;

    // The stored state.
    static int CurrentPackIndex();
    static void SetCurrentPackIndex(int index);
    static bool IsNewbiePackShowedOnce();
    static bool IsNewbiePackPurchased();
    static bool IsThunderPurchased();
    // The end of the running turn. An empty key first stores now + one day; a text that is no
    // date restarts the turn from now, with a log line.
    static qv::DateTime CurrentPackDueDateTime();
    static void SetCurrentPackDueDateTime(qv::DateTime due);
    // The start-up chain's test: the slot shows the thunder pack, and it is not bought.
    static bool ThunderPackDue();
    // A tutorial leads the player (its first chapters, or a step on this screen): the slot
    // shows no entrance and opens no window.
    static bool HeldByTutorial();
    // "HH:MM:SS" of what is left; with whole days before it ("2d 03:04:05") when more than a
    // day is left (a clock set back). Writes at most size-1 characters.
    static void FormatLeft(const TimeSpan& left, const std::string& daysForm, char* out, size_t size);

    void InitPackages();
    void UpdagePackageShowingCycle();
    Pack* GetNextPack();
    void SwitchNextPackage(Pack* pack);
    void ShowPackage(Pack* pack);
    Pack* ShownPack() const { return shown_; }

    void OpenNewBiePackage();
    void OpenValueablePackage();
    void OpenLightningPackage();
    // The thunder window's close button, and its back-key action: the same close.
    void CloseLightning();
    void BuyLightningPackage();
    bool LightningOpen() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class M> static void Methods(M& m) {
        m.add("UpdagePackageShowingCycle", &packageInTurnMgr::UpdagePackageShowingCycle);
    }
    QV_METHODS(packageInTurnMgr)

private:
    void ReadDue();
    // The thunder window's close: by the player (with the click), or by the turn's end.
    void ShutLightning(bool sound);
    Pack* shown_ = nullptr;
    std::optional<qv::DateTime> due_;  // the stored end, kept parsed
    std::string daysForm_;             // the sheet's form of whole days, read once
    bool lightningClosing_ = false;
    bool lightningBackKey_ = false;
};
