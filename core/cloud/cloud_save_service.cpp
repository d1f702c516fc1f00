/*
 * Moves the player's progress between the live game and a snapshot held by the host. Save gathers
 * the context's records and the stored preferences into one CloudSaveData and sends it as JSON,
 * while Load only asks. The answers come back later through the GameContext methods at the end,
 * and state_ decides whether an answer is expected. A loaded text must get through Parse before
 * SyncGameDataToLocal hands it to the context, which replaces its records, writes the preferences
 * and commits them.
 */
#include "core/cloud/cloud_save_service.h"

#include <set>
#include <string_view>

#include "core/context/game_context.h"
#include "core/levels/level_result_codec.h"
#include "core/records/potion_keys.h"
#include "platform/engine/log.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

namespace {
const char* const kTutorialKey = "Tutorial";
const char* const kAlreadyPurchaseKey = "AlreadyPurchase";
const char* const kHasSoldLightningKey = "hasSoldLightning";

// Bounds of any stored number; the -1 of "none yet" is the only negative a record holds.
constexpr int kMinNumber = -1;
constexpr int kMaxNumber = 999'999'999;
constexpr int kMaxPotions = 99'999;
constexpr int kMaxTutorial = 1000;  // the tutorial's steps are small, negative while a chapter runs
constexpr size_t kMaxText = 256;
constexpr size_t kMaxLedger = 64 * 1024;  // the store's list of granted order ids

// Is called with the member's object only when the snapshot has that member as an object.
struct Seen {
    bool seen = false;
    template <class V> void fields(V&) { seen = true; }
};
// A first reading that only notes which records are there. After the full reading, a missing
// record could not be told from one holding default values.
struct Presence {
    Seen userProfile, storeProfile, achieveProfile;
    template <class V> void fields(V& v) {
        v("userProfile", userProfile);
        v("storeProfile", storeProfile);
        v("achieveProfile", achieveProfile);
    }
};

// The first field of a record out of range, by name.
struct RangeCheck {
    std::string record;
    std::string bad;
    // Only the first bad field is kept: a value of -2 is reported as record, field name and
    // number, and later ones leave that text alone.
    void operator()(const char* n, int& v) {
        if (bad.empty() && (v < kMinNumber || v > kMaxNumber)) bad = record + "." + n + " = " + std::to_string(v);
    }
    void operator()(const char* n, std::string& v) {
        const size_t cap = std::string_view(n) == "grantedOrders" ? kMaxLedger : kMaxText;
        // The star string is longer than kMaxText and would fail here; WholeStarString checks its
        // exact length and characters instead.
        if (std::string_view(n) == "encodedLevelResult") return;  // checked on its own
        if (bad.empty() && v.size() > cap) bad = record + "." + n + " is " + std::to_string(v.size()) + " characters";
    }
    // Fields of other types land here and pass unchecked, so a new kind of number needs an
    // overload of its own.
    template <class T> void operator()(const char*, T&) {}
};
// Works on its own copy because the visitor takes fields by non-const reference. An empty result
// means every checked field is in range.
template <class R> std::string OutOfRange(const std::string& name, R r) {
    RangeCheck c{name, {}};
    r.fields(c);
    return c.bad;
}

// Needs the exact length, and in each place a digit from 0 to 7 or the mark for a level not
// reached.
bool WholeStarString(const std::string& s) {
    if (s.size() != size_t(UserProfiles::kLevelResultLength)) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '7') || c == LevelResultCodec::NOT_REACHED)) return false;
    return true;
}

// Empty pieces are skipped, so "a||b|" gives a and b. The results are views into the argument's
// text, which must outlive them.
std::vector<std::string_view> SplitOrders(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        size_t bar = s.find('|');
        std::string_view id = s.substr(0, bar);
        if (!id.empty()) out.push_back(id);
        if (bar == std::string_view::npos) break;
        s.remove_prefix(bar + 1);
    }
    return out;
}

// The orders granted on either side stay granted, so no purchase is paid twice.
std::string MergedOrders(const std::string& device, const std::string& cloud) {
    // The device's list is kept as it stands and new cloud ids are appended: "a|b" with "b|c|c"
    // gives "a|b|c". The set views the two inputs and not this string, whose storage may move as
    // it grows.
    std::string out = device;
    std::set<std::string_view> have;
    for (std::string_view id : SplitOrders(device)) have.insert(id);
    for (std::string_view id : SplitOrders(cloud)) {
        if (!have.insert(id).second) continue;
        if (!out.empty()) out += '|';
        out += id;
    }
    return out;
}

bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

// Without a context the three records keep their defaults, and a preference that was never stored
// reads as 0.
CloudSaveData CloudSaveService::GetCurrentGameData() {
    CloudSaveData d;
    GameContext* ctx = GameContext::Instance();
    if (ctx) {
        d.userProfile = ctx->GetUserProfiles();
        d.storeProfile = ctx->GetStoreProfiles();
        d.achieveProfile = ctx->GetAchieveProfiles();
    }
    d.TutorialPrgress = PlayerPrefs::GetInt(kTutorialKey, 0);
    d.LuckyPotionAmount = PlayerPrefs::GetInt(PotionKeys::LUCKY_AMOUNT, 0);
    d.DamagePotionAmount = PlayerPrefs::GetInt(PotionKeys::DAMAGE_AMOUNT, 0);
    d.MagicPotionAmount = PlayerPrefs::GetInt(PotionKeys::MAGIC_AMOUNT, 0);
    d.IsLuckyPotionUnlocked = PlayerPrefs::GetInt(PotionKeys::LUCKY_UNLOCKED, 0);
    d.IsDamagePotionUnlocked = PlayerPrefs::GetInt(PotionKeys::DAMAGE_UNLOCKED, 0);
    d.IsMagicPotionUnlocked = PlayerPrefs::GetInt(PotionKeys::MAGIC_UNLOCKED, 0);
    // Orders waiting for the billing bridge belong to this device's bridge.
    d.storeProfile.pendingPurchases.clear();
    return d;
}

void CloudSaveService::SyncGameDataToLocal(const CloudSaveData& d) {
    if (GameContext* ctx = GameContext::Instance()) ctx->SyncSavedGameFromClound(d);
}

void CloudSaveService::Save() {
    CloudSaveData d = GetCurrentGameData();
    // Set before the host is called, so that an answer arriving during the call is still accepted.
    // One state serves both directions: a Load started now would replace Saving, and the save's
    // answer would then be ignored.
    state_ = State::Saving;
    reason_.clear();
    Host& host = Host::Get();
    host.Call(host.CurrentActivity(), host::kSaveSnapshot, {json::ToJson(d)});
}

void CloudSaveService::Load(bool allowLowerProgress) {
    state_ = State::Loading;
    reason_.clear();
    // The consent is kept until the answer arrives. Finish clears it, so it covers this one
    // request and not a later one.
    allowLower_ = allowLowerProgress;
    Host& host = Host::Get();
    host.Call(host.CurrentActivity(), host::kLoadSnapshot);
}

void CloudSaveService::OnSaved() {
    if (state_ != State::Saving) {
        Log::Warning("cloud save: a save answer nobody asked for; ignored");
        return;
    }
    Finish(State::Saved, {});
    Log::Info("GAPoint: GooglePlayGameSaved");
}

void CloudSaveService::OnLoaded(const std::string& text) {
    // The snapshot itself stays out of the log: it is the player's whole profile.
    Log::Info("loadSave complete: " + std::to_string(text.size()) + " characters");
    // Finish moves the state on from Loading, so a second answer to the same request also stops
    // here and cannot overwrite progress made since.
    if (state_ != State::Loading) {
        Log::Warning("cloud save: a snapshot nobody asked for; nothing applied");
        return;
    }
    // Having nothing stored is an ordinary outcome with its own state, not a refusal.
    if (text.empty() || text == host::kNilSnapshot) {
        Finish(State::NothingStored, "no snapshot stored");
        Log::Info("cloud save: no snapshot stored; nothing applied");
        return;
    }
    CloudSaveData d;
    std::string why;
    if (!Parse(text, allowLower_, d, why)) {
        Finish(State::Refused, why);
        Log::Error("cloud save: snapshot refused, nothing applied: " + why);
        return;
    }
    SyncGameDataToLocal(d);
    Finish(State::Loaded, {});
    Log::Info("GAPoint: Loaded");
}

// Checks run from coarse to fine: readable JSON, all records present, member types, format,
// ranges, star string, then progress. The first failure fills the reason and ends the work, so
// later checks may rely on earlier ones.
bool CloudSaveService::Parse(const std::string& text, bool allowLowerProgress, CloudSaveData& out, std::string& why) {
    Presence p;
    if (json::Status st = json::FromJson(text, p); !st) {
        why = "not a snapshot: " + st.error();
        return false;
    }
    for (auto [seen, name] : {std::pair{p.userProfile.seen, "userProfile"}, std::pair{p.storeProfile.seen, "storeProfile"},
                              std::pair{p.achieveProfile.seen, "achieveProfile"}})
        if (!seen) {
            why = std::string("the record ") + name + " is missing";
            return false;
        }
    CloudSaveData d;
    d.formatVersion = 1;  // snapshots from before the format number are the first format
    // Emptied so that a snapshot without this member fails the length check instead of being
    // judged by what a new record holds.
    d.userProfile.encodedLevelResult.clear();
    if (json::Status st = json::FromJson(text, d); !st) {
        why = "a member of the wrong type: " + st.error();
        return false;
    }
    // While kFormat is 1, only format 1 gets through; raising it lets older numbers in as well,
    // and their fields must then still be read correctly.
    if (d.formatVersion > CloudSaveData::kFormat || d.formatVersion < 1) {
        why = "format " + std::to_string(d.formatVersion) + " is not one this game reads";
        return false;
    }
    for (const std::string& bad : {OutOfRange("userProfile", d.userProfile), OutOfRange("storeProfile", d.storeProfile),
                                   OutOfRange("achieveProfile", d.achieveProfile)})
        if (!bad.empty()) {
            why = "out of range: " + bad;
            return false;
        }
    const UserProfiles& u = d.userProfile;
    if (!WholeStarString(u.encodedLevelResult)) {
        why = "the star results are not 304 level digits";
        return false;
    }
    // The general range would let -1 or 304 through, but with 304 levels the indexes run from 0 to
    // 303.
    const int lastLevel = UserProfiles::kLevelResultLength - 1;
    if (!Between(u.curLevelIndex, 0, lastLevel) || !Between(u.curGameLevelIndex, 0, lastLevel)) {
        why = "out of range: a level index beyond the map";
        return false;
    }
    // The tutorial step, potion amounts and flags sit outside the three records, so OutOfRange
    // does not see them and they are checked one by one from here.
    if (!Between(d.TutorialPrgress, -kMaxTutorial, kMaxTutorial)) {
        why = "out of range: TutorialPrgress = " + std::to_string(d.TutorialPrgress);
        return false;
    }
    for (int amount : {d.LuckyPotionAmount, d.DamagePotionAmount, d.MagicPotionAmount})
        if (!Between(amount, 0, kMaxPotions)) {
            why = "out of range: a potion amount of " + std::to_string(amount);
            return false;
        }
    for (int flag : {d.IsLuckyPotionUnlocked, d.IsDamagePotionUnlocked, d.IsMagicPotionUnlocked})
        if (!Between(flag, 0, 1)) {
            why = "out of range: a potion flag of " + std::to_string(flag);
            return false;
        }
    // Either measure alone is enough to refuse: against a device with 50 stars at level 20, a
    // snapshot with 60 stars at level 19 is turned down. Equal progress passes. Without a context
    // there is nothing to compare with and the check is skipped.
    if (!allowLowerProgress) {
        if (GameContext* ctx = GameContext::Instance()) {
            const UserProfiles& live = ctx->GetUserProfiles();
            const int liveStars = LevelResultCodec::AllStars(live.encodedLevelResult);
            const int cloudStars = LevelResultCodec::AllStars(u.encodedLevelResult);
            if (cloudStars < liveStars || u.curLevelIndex < live.curLevelIndex) {
                why = "it holds less progress (" + std::to_string(cloudStars) + " stars, level " +
                      std::to_string(u.curLevelIndex) + ") than this device (" + std::to_string(liveStars) +
                      " stars, level " + std::to_string(live.curLevelIndex) + ") and the player did not agree";
                return false;
            }
        }
    }
    // The only write to the result, so a refused snapshot leaves the caller's record untouched.
    out = std::move(d);
    return true;
}

// Each request that gets an accepted answer ends here. Reset uses it too, after which a late
// answer finds the state Idle and is ignored.
void CloudSaveService::Finish(State s, const std::string& why) {
    state_ = s;
    reason_ = why;
    allowLower_ = false;
}

void CloudSaveService::Reset() { Finish(State::Idle, {}); }

// ---------------------------------------------------------------- the context's side

void GameContext::SyncSavedGameFromClound(const CloudSaveData& d) {
    // Both strings are copied before storeProfiles is overwritten below. The granted orders are
    // needed for the merge, and the pending ones are put back because a snapshot is saved without
    // them.
    const std::string deviceOrders = storeProfiles.grantedOrders;
    const std::string devicePending = storeProfiles.pendingPurchases;
    userProfiles = d.userProfile;
    achievementProfiles = d.achieveProfile;
    storeProfiles = d.storeProfile;
    storeProfiles.grantedOrders = MergedOrders(deviceOrders, d.storeProfile.grantedOrders);
    storeProfiles.pendingPurchases = devicePending;
    PlayerPrefs::SetInt(kTutorialKey, d.TutorialPrgress);
    // These two preferences are not in the snapshot but derived from the loaded profile, so they
    // agree with it: a count above 0 stores 1, while 0 or -1 stores 0.
    PlayerPrefs::SetInt(kAlreadyPurchaseKey, userProfiles.removeAd > 0 ? 1 : 0);
    PlayerPrefs::SetInt(kHasSoldLightningKey, userProfiles.leidianUnlock > 0 ? 1 : 0);
    PlayerPrefs::SetInt(PotionKeys::LUCKY_AMOUNT, d.LuckyPotionAmount);
    PlayerPrefs::SetInt(PotionKeys::DAMAGE_AMOUNT, d.DamagePotionAmount);
    PlayerPrefs::SetInt(PotionKeys::MAGIC_AMOUNT, d.MagicPotionAmount);
    PlayerPrefs::SetInt(PotionKeys::LUCKY_UNLOCKED, d.IsLuckyPotionUnlocked);
    PlayerPrefs::SetInt(PotionKeys::DAMAGE_UNLOCKED, d.IsDamagePotionUnlocked);
    PlayerPrefs::SetInt(PotionKeys::MAGIC_UNLOCKED, d.IsMagicPotionUnlocked);
    // Must follow the replacement of the records above and come before the commit below, so that
    // both the records and the preferences are part of it.
    SaveAll();
    // Everything above in one commit: a stop leaves the old progress or the new, never a mix.
    if (!PlayerPrefs::Save()) Log::Error("cloud save: the loaded progress is kept pending; it is written next frame");
}

// The host's messages arrive at the context, which hands the two snapshot answers on. The sign-in
// message is only logged and starts no load.
void GameContext::OnSnapshotLoaded(const std::string& text) { CloudSaveService::OnLoaded(text); }
void GameContext::OnSnapshotSaved() { CloudSaveService::OnSaved(); }
void GameContext::OnGoogleSignInCompleted() { Log::Info("GAPoint: GoogleSignInCompleted"); }
