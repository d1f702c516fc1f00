/*
 * Connects a debug panel's buttons to actions that change the player's records. A click parses the
 * amount field and passes it to a static action, which looks up the live context, changes it,
 * saves it and in most cases refreshes the menu. Follow shows or hides the panel's parts as the
 * debug flag changes and binds the buttons the first time the flag is on.
 */
#include "devtools/debug_test.h"

#include <charconv>

#include "core/contracts/menu_services.h"
#include "core/context/game_context.h"
#include "core/records/balance.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// The live records each time: a panel that outlives a reload of the profile never writes
// an old copy back.
GameContext* Live() { return GameContext::Instance(); }

// The records are saved before the menu is asked to show them.
void SaveAndRefresh(bool refresh) {
    if (GameContext* gc = Live()) gc->SaveAll();
    if (refresh) MenuServices::Get().RefreshUserInfo();
}
}  // namespace

// The whole text must be a number: "12a", " 12", "+5" and values too large for long long are
// refused. out is written only on success, and only a negative amount is logged.
bool DebugTest::ReadAmount(const std::string& text, long long& out) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || text.empty()) return false;
    if (v < 0) {
        Log::Warning("debug panel: a negative amount is refused");
        return false;
    }
    out = v;
    return true;
}

// The amount goes to the gainGold achievement count as well as to the balance. The test on n also
// covers callers that did not go through ReadAmount.
bool DebugTest::AddGold(long long n) {
    GameContext* gc = Live();
    if (!gc || n < 0) return false;
    Credit(gc->achievementProfiles.gainGold, n);
    Credit(gc->userProfiles.gold, n);
    SaveAndRefresh(true);
    return true;
}

bool DebugTest::AddDiamonds(long long n) {
    GameContext* gc = Live();
    if (!gc || n < 0) return false;
    Credit(gc->userProfiles.diamond, n);
    SaveAndRefresh(true);
    return true;
}

bool DebugTest::AddStones(long long n) {
    GameContext* gc = Live();
    if (!gc || n < 0) return false;
    UserProfiles& p = gc->userProfiles;
    // The same amount is added to each of the three stone balances, followed by one save.
    Credit(p.hpStone, n);
    Credit(p.dmgStone, n);
    Credit(p.effectStone, n);
    SaveAndRefresh(true);
    return true;
}

bool DebugTest::AddCombo(long long n) {
    GameContext* gc = Live();
    if (!gc || n < 0) return false;
    Credit(gc->achievementProfiles.comboTimes, n);
    SaveAndRefresh(true);
    return true;
}

bool DebugTest::AddKills(long long n) {
    GameContext* gc = Live();
    if (!gc || n < 0) return false;
    Credit(gc->achievementProfiles.killMonsters, n);
    SaveAndRefresh(true);
    return true;
}

bool DebugTest::AddUpgrades(long long n) {
    GameContext* gc = Live();
    if (!gc || n < 0) return false;
    Credit(gc->achievementProfiles.upGradeTimes, n);
    SaveAndRefresh(true);
    return true;
}

// The results string holds one character per level. Entries 0 to n are filled and entry n + 1 is
// reset, so that entry must exist too: with ten entries the highest n accepted is 8.
bool DebugTest::UnlockUpTo(long long n) {
    GameContext* gc = Live();
    if (!gc) return false;
    std::string& results = gc->userProfiles.encodedLevelResult;
    if (n < 0 || n + 2 > (long long)results.size()) {
        Log::Warning("debug panel: level " + std::to_string(n) + " is outside the level table");
        return false;
    }
    Credit(gc->achievementProfiles.completeLevel, n);
    Credit(gc->achievementProfiles.perfectCompleteLevel, n);
    // This is the index of the entry reset below: for n = 3, entries 0 to 3 are filled and the
    // current level is 4.
    gc->userProfiles.curLevelIndex = int(n) + 1;
    const std::string three = gc->EncodeLevelResult({true, true, true});
    // One character is written per level whatever the encoder returns: its first, or '7' when the
    // result is empty. This keeps the string's length and the later entries in place.
    for (long long i = 0; i <= n; ++i) results[size_t(i)] = three.empty() ? '7' : three[0];
    results[size_t(n + 1)] = '0';
    SaveAndRefresh(false);
    return true;
}

void DebugTest::Start() {
    if (GameObject* s = Scroll.get()) s->SetActive(false);
    GameContext* gc = Live();
    shown_ = !(gc && gc->isDebug);  // so that Follow always applies the first state
    Follow(gc && gc->isDebug);
}

// Catches the debug flag being switched while the scene runs; objects are touched only when it
// differs from the state last applied.
void DebugTest::Update() {
    GameContext* gc = GameContext::instance.get();  // the cached one: no search per frame
    const bool debug = gc && gc->isDebug;
    if (debug != shown_) Follow(debug);
}

// Turning debug on shows just the opening button, and the scroll panel waits for a click. Turning
// it off hides both, so an open panel does not stay behind.
void DebugTest::Follow(bool debug) {
    shown_ = debug;
    if (GameObject* b = b_debug.get()) b->SetActive(debug);
    if (!debug) {
        if (GameObject* s = Scroll.get()) s->SetActive(false);
        return;
    }
    Bind();
}

// Runs its body once per component. Follow comes here each time debug is turned on, and a second
// set of listeners would apply every amount twice.
void DebugTest::Bind() {
    if (bound_) return;
    bound_ = true;
    // The listener holds a checked handle instead of this, because a click may come after the
    // component is destroyed.
    Ref<DebugTest> self(this);
    if (Button* b = debugButton.get())
        b->onClick.AddListener([self] {
            if (DebugTest* d = self.get(); d && d->Scroll) d->Scroll->SetActive(true);
        });
    // Pairs a button with its input field and action; a missing button is skipped. The actions are
    // static, so these listeners need no DebugTest object.
    auto bind = [](const Ref<Button>& button, const Ref<Text>& field, bool (*apply)(long long)) {
        Button* b = button.get();
        if (!b) return;
        // The handle is copied into the listener, which outlives this call, and the field's text
        // is read at the click, not at binding.
        Ref<Text> f = field;
        b->onClick.AddListener([f, apply] {
            long long n = 0;
            if (Text* t = f.get(); t && ReadAmount(t->text, n)) apply(n);
        });
    };
    bind(stone, stoneInput, &DebugTest::AddStones);
    bind(combo, comboInput, &DebugTest::AddCombo);
    bind(kill, killInput, &DebugTest::AddKills);
    bind(upgrade, upgradeInput, &DebugTest::AddUpgrades);
    bind(coin, coinInput, &DebugTest::AddGold);
    bind(diamond, diamondInput, &DebugTest::AddDiamonds);
    bind(unlockN, unlockNInput, &DebugTest::UnlockUpTo);
}

// Hides the scroll panel only; the debug button and its listener stay, so the panel can be opened
// again.
void DebugTest::Close() {
    if (GameObject* s = Scroll.get()) s->SetActive(false);
}
