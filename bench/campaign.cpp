// A new profile plays the levels in order through the game's own rules and writes the curve:
//   campaign --seed S [--player reference|casual|simple] [--table 0|1] [--from A] [--to B]
//            [--max-tries N] [--out DIR] [--data-root DIR]
//            [--expect-first-try R] [--expect-max-tries N]
//   campaign --seeds 1,2,3 --tables 0,1 [--jobs N] [the options above]
//   campaign --cards FILE [the options above]
// Each try pays the level's stamina (waiting on the fake clock for it to recover when short),
// a win credits the level's reward as the battle does, and before each try the gold and stones
// owned buy upgrade steps of the hero in play, the lowest card first, as a player would (who
// also watches the stone advert for the stones a card lacks, as its cool-down allows); once
// its cards are full the savings buy the next hero on sale and its cards, and the player
// switches to it when it has caught up. A lost level is played again until it is won or N
// tries have gone (then the run is marked stuck and goes on from the next level); after two
// losses the player drinks a damage potion on each try and replays the level before for the
// gold of a card step it lacks. Writes DIR/campaign_t<table>_s<seed>_<player>.csv, one row per level, and a
// .png beside it: the first-try win rate of each chapter against the designed line above, the
// tries of each level below (bosses red). Prints one line per chapter. The same seed gives
// the same CSV. Exit 0; 3 when a battle stalled; 4 when an expectation failed.
//
// A campaign is sequential in its profile (what it buys depends on what it has won), so the
// workers split the campaigns, not the levels: with several seeds or tables each (table,
// seed) pair is one child process with its own fresh data folder, at most N at a time. Each
// writes its own CSV and plot as a lone run would; the parent then merges them, in table,
// seed and level order, into DIR/campaign_<player>.csv and prints the chapter table of all
// of them. Every pair runs in a process of its own whatever N is, so N changes only the
// wall-clock time, never a byte of the output.
//
// --cards FILE probes the levels instead of climbing them: FILE's lines "table,level,hero,
// ball,hp,effect,super,spell,super_energy,spell_energy" give the hero, its card levels and the
// super-shot and spell charges (and their bars) a player has at each level (tools/
// calibrate_levels.py takes them from a campaign); each level is played once, at the first
// try, with exactly that profile, so a level's chance is measured apart from what the levels
// before it did to the profile. The CSV is the campaign's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "battle/potions/combat_item_manager.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "core/records/user_profiles.h"
#include "core/heroes/hero_profile.h"
#include "core/heroes/unlock_char.h"
#include "menu/heroes/hero_purchase.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/upgrade_window_info_pack.h"
#include "platform/audio/audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/host/settings.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "reference_player.h"
#include "scenes/battle/battle_scene.h"
#include "store/ads/ad_mgr.h"
#include "store/player_purchase.h"
#include "scenes/templates/game_context_template.h"
#include "headless_game.h"

using namespace qv;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kLevelsPerChapter = 25;
// Monster ids of the bosses: a row holding one is a boss level.
const std::vector<int> kBossIds = {29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42};

struct Options {
    uint32_t seed = 1;
    qvbench::PlayerKind player = qvbench::PlayerKind::Reference;
    std::string playerName = "reference";
    int table = 0;
    int from = 1, to = 300;
    int maxTries = 30;
    std::string out = ".";
    std::string dataRoot;
    double expectFirstTry = -1;  // the lowest first-try win rate of a chapter
    int expectMaxTries = 0;      // the most tries any level may take
    std::vector<uint32_t> seeds;  // several campaigns: every seed with every table
    std::vector<int> tables;
    int jobs = 1;
    bool quiet = false;  // a worker of several: the parent prints the table
    std::string cards;   // probe: the profile of each level (hero, cards, charges), from this file
};

// "1,2,5-7" -> 1 2 5 6 7; false on anything else.
template <class T>
bool ParseList(const char* v, std::vector<T>& out) {
    std::stringstream in(v);
    std::string part;
    while (std::getline(in, part, ',')) {
        char* end = nullptr;
        long a = std::strtol(part.c_str(), &end, 10), b = a;
        if (end == part.c_str()) return false;
        if (*end == '-') {
            const char* rest = end + 1;
            b = std::strtol(rest, &end, 10);
            if (end == rest) return false;
        }
        if (*end || a < 0 || b < a || b - a > 1000) return false;
        for (long x = a; x <= b; ++x) out.push_back(T(x));
    }
    return !out.empty();
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char*& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        char* end = nullptr;
        if (a == "--seed" && next(v)) o.seed = uint32_t(std::strtoul(v, &end, 10));
        else if (a == "--player" && next(v)) {
            if (!qvbench::ParsePlayerKind(v, o.player)) return false;
            o.playerName = v;
        } else if (a == "--table" && next(v)) o.table = int(std::strtol(v, &end, 10));
        else if (a == "--from" && next(v)) o.from = int(std::strtol(v, &end, 10));
        else if (a == "--to" && next(v)) o.to = int(std::strtol(v, &end, 10));
        else if (a == "--max-tries" && next(v)) o.maxTries = int(std::strtol(v, &end, 10));
        else if (a == "--out" && next(v)) o.out = v;
        else if (a == "--data-root" && next(v)) o.dataRoot = v;
        else if (a == "--expect-first-try" && next(v)) o.expectFirstTry = std::strtod(v, &end);
        else if (a == "--expect-max-tries" && next(v)) o.expectMaxTries = int(std::strtol(v, &end, 10));
        else if (a == "--seeds" && next(v)) {
            if (!ParseList(v, o.seeds)) return false;
        } else if (a == "--tables" && next(v)) {
            if (!ParseList(v, o.tables)) return false;
        } else if (a == "--jobs" && next(v)) o.jobs = int(std::strtol(v, &end, 10));
        else if (a == "--cards" && next(v)) o.cards = v;
        else return false;
        if (end && *end) return false;
    }
    for (int t : o.tables)
        if (t != 0 && t != 1) return false;
    return o.from >= 1 && o.to >= o.from && o.maxTries >= 1 && (o.table == 0 || o.table == 1) && o.jobs >= 1 &&
           o.jobs <= 256;
}

std::string Stem(const Options& o) {
    return o.out + "/campaign_t" + std::to_string(o.table) + "_s" + std::to_string(o.seed) + "_" + o.playerName;
}

struct LevelRow {
    int level = 0;
    bool boss = false;
    bool firstTryWin = false;
    int tries = 0;
    bool passed = false;
    int stalls = 0;
    int ball = 0, hp = 0, effect = 0;  // the hero's card levels when the level was passed
    int gold = 0, stamina = 0, dmgStone = 0, hpStone = 0, effectStone = 0, diamond = 0;
    int kills = 0, turns = 0;          // of the last try
    double waitedMinutes = 0;          // stamina waits before this level, fake minutes
    int adverts = 0;                   // stone adverts watched while on this level
    int supers = 0, spells = 0;        // super shots and spells of all its tries
    int hero = 0;                      // the hero in play when the level was passed
    int heroBought = -1;               // a hero bought while on this level
    int potions = 0;                   // damage potions drunk on its tries
    int grinds = 0;                    // replays of the level before, for gold
    // The super-shot and spell charges and their bars' energy at the level's first try: a
    // volley's charges carry from battle to battle, so they are part of what a level meets.
    int superCharges = 0, spellCharges = 0, superEnergy = 0, spellEnergy = 0;
};

// ---- the fake clock ----

void Advance(double seconds) {
    DateTime now = Clock::Now();
    Clock::SetFake(DateTime::FromTicks(now.ticks + int64_t(seconds * double(DateTime::kTicksPerSecond))));
}

// Pays the level's stamina, waiting on the fake clock for the recovery as long as it takes.
double PayStamina(GameContext& gc) {
    double waited = 0;
    gc.UpdateStaminaRecover();
    while (!gc.DeDuctStamina()) {
        const double step = 60.0 * std::max(1, gc.AddStaminaCdTime);
        Advance(step);
        waited += step / 60;
        gc.CheckDayChange();
        gc.UpdateStaminaRecover();
        if (waited > 60 * 24 * 30) return -1;  // a month without a point: the recovery is broken
    }
    gc.UpdateStaminaRecover();
    return waited;
}

// The heroes on sale to a free player, in the order it saves for them (the fire hero comes
// only with the subscription).
constexpr std::array<int, 3> kHeroesOnSale = {LEI_DIAN, HAN_BING, JU_FENG};

bool CardsFull(GameContext& gc, int hero) {
    for (const UpgradeCardInfo& c : UpgradeWindowInfoPack(gc).GetUpgradeCard(CharID(hero)))
        if (!c.isMax) return false;
    return true;
}

// The hero the gold and stones go to: the one in play until its cards are full, then the
// newest bought hero that still has steps to buy.
int HeroToBuild(GameContext& gc) {
    const int inPlay = gc.userProfiles.curBullet;
    if (!CardsFull(gc, inPlay)) return inPlay;
    for (auto it = kHeroesOnSale.rbegin(); it != kHeroesOnSale.rend(); ++it)
        if (IsHeroUnlocked(gc.userProfiles, *it) && !CardsFull(gc, *it)) return *it;
    return inPlay;
}

// The stone window's advert, watched for the stones of the lowest card that lacks them
// whenever its cool-down allows: the advert manager's own count and cool-down, the advert
// itself taken as watched to its end (a free player's only source of stones).
int WatchStoneAdvert(GameContext& gc) {
    const CharID hero = CharID(HeroToBuild(gc));
    std::vector<UpgradeCardInfo> cards = UpgradeWindowInfoPack(gc).GetUpgradeCard(hero);
    int kind = -1;
    for (int i = 0; i < int(cards.size()); ++i) {
        const UpgradeCardInfo& c = cards[size_t(i)];
        if (c.isMax || c.stonePossessed >= c.stoneCost) continue;
        if (kind < 0 || c.level < cards[size_t(kind)].level) kind = i;
    }
    if (kind < 0 || !(Clock::Now() > AdMgr::StoneCooldownEnd())) return 0;
    AdMgr::AdStoneAccumulator(AdMgr::AdStoneAccumulator() + 1);
    AdMgr::AdStoneTimeStamp(Clock::Now().ToString());
    Advance(30);  // the advert's length
    return CreditStones(gc, kind, AdMgr::getStoneNum()) ? 1 : 0;
}

// Spends gold and stones on one hero: the lowest affordable card first.
void BuyUpgrades(GameContext& gc, int heroId) {
    const CharID hero = CharID(heroId);
    for (int guard = 0; guard < 3 * kMaxCardLevel; ++guard) {
        UpgradeWindowInfoPack pack(gc);
        std::vector<UpgradeCardInfo> cards = pack.GetUpgradeCard(hero);
        int pick = -1;
        for (int i = 0; i < int(cards.size()); ++i) {
            const UpgradeCardInfo& c = cards[size_t(i)];
            if (!c.isEnable || c.isMax || gc.userProfiles.gold < c.goldCost) continue;
            if (pick < 0 || c.level < cards[size_t(pick)].level) pick = i;
        }
        if (pick < 0 || !pack.Upgrade(hero, PlayerCardType(pick))) return;
    }
}

// The hero page as a player uses it: the cards of the hero in play first; once they are full
// the savings buy the next hero on sale whose level condition holds (the page's own purchase
// and price), and the gold goes to its cards. The player switches to the newest bought hero
// as soon as none of its cards is below the hero in play's, so a switch never loses a step.
// Returns the hero bought, or -1.
int VisitHeroPage(GameContext& gc) {
    int bought = -1;
    BuyUpgrades(gc, gc.userProfiles.curBullet);
    if (CardsFull(gc, gc.userProfiles.curBullet)) {
        for (int hero : kHeroesOnSale) {
            if (IsHeroUnlocked(gc.userProfiles, hero)) continue;
            std::optional<UnlockChar> u = gc.SwitchUnlockChar(hero);
            if (u && u->isEnabled && BuyHero(gc, hero) == UnlockResult::Unlocked) bought = hero;
            break;  // the next one only once this one is owned
        }
    }
    const int build = HeroToBuild(gc);
    if (build != gc.userProfiles.curBullet) BuyUpgrades(gc, build);
    const int inPlay = gc.userProfiles.curBullet;
    for (auto it = kHeroesOnSale.rbegin(); it != kHeroesOnSale.rend(); ++it) {
        const int hero = *it;
        if (hero == inPlay) break;
        if (!IsHeroUnlocked(gc.userProfiles, hero)) continue;
        bool caughtUp = true;
        for (PlayerCardType card : {PlayerCardType::Ball, PlayerCardType::Defence, PlayerCardType::PassiveSkill}) {
            const int* mine = CardLevelField(gc.userProfiles, hero, card);
            const int* theirs = CardLevelField(gc.userProfiles, inPlay, card);
            caughtUp = caughtUp && mine && theirs && *mine >= *theirs;
        }
        if (!caughtUp) continue;
        // The page's select button: the choice kept for the next battles, and the hero set.
        RolesManager::CurrentSelectedID(hero);
        gc.SelectChar(CharID(hero));
        break;
    }
    return bought;
}

// After this many lost tries in a row at a level the player drinks a damage potion on each
// further try, buying a pack with diamonds (the before-fight panel's offer) when it has none.
constexpr int kPotionAfterLosses = 2;

// Chooses a damage potion for the next battle; true when one is owned and chosen.
bool ChooseDamagePotion(GameContext& gc) {
    CombatItemManager* items = CombatItemManager::Find();
    if (!items) return false;
    const PotionTypes kind = PotionTypes::Damage;
    if (CombatItemManager::Amount(kind) <= 0) {
        const CombatItemManager::PotionSetting& s = items->Setting(kind);
        PlayerPurchase::purchaseCheck(gc.userProfiles.diamond, s.price, [unit = s.unit] {
            CombatItemManager::Amount(PotionTypes::Damage, CombatItemManager::Amount(PotionTypes::Damage) + unit);
        });
    }
    if (CombatItemManager::Amount(kind) <= 0) return false;
    items->SetEquiped(kind, true);
    return true;
}

// After this many lost tries in a row the player replays the level before for the gold of a
// card step it lacks (at most kMostGrinds replays for one level).
constexpr int kGrindAfterLosses = 2;
constexpr int kMostGrinds = 20;

// A card step of the hero being built lacks gold and nothing else.
bool ShortOfGoldOnly(GameContext& gc) {
    for (const UpgradeCardInfo& c : UpgradeWindowInfoPack(gc).GetUpgradeCard(CharID(HeroToBuild(gc))))
        if (c.isEnable && !c.isMax && gc.userProfiles.gold < c.goldCost) return true;
    return false;
}

int CardLevel(GameContext& gc, PlayerCardType card) {
    int* f = CardLevelField(gc.userProfiles, gc.userProfiles.curBullet, card);
    return f ? *f : 0;
}

// ---- the plot: a small PNG writer (stored deflate blocks) ----

uint32_t Crc(const uint8_t* d, size_t n, uint32_t c = 0xffffffffu) {
    static std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) c = table[(c ^ d[i]) & 0xff] ^ (c >> 8);
    return c;
}

struct Image {
    int w, h;
    std::vector<uint8_t> rgb;
    Image(int w_, int h_) : w(w_), h(h_), rgb(size_t(w_ * h_ * 3), 255) {}
    void Put(int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &rgb[size_t((y * w + x) * 3)];
        p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
    }
    void Rect(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Put(x, y, c);
    }
    bool Save(const std::string& path) const {
        std::vector<uint8_t> raw;
        raw.reserve(size_t((w * 3 + 1) * h));
        for (int y = 0; y < h; ++y) {
            raw.push_back(0);
            raw.insert(raw.end(), rgb.begin() + y * w * 3, rgb.begin() + (y + 1) * w * 3);
        }
        std::vector<uint8_t> z = {0x78, 0x01};
        for (size_t at = 0; at < raw.size() || at == 0;) {
            size_t n = std::min<size_t>(65535, raw.size() - at);
            bool last = at + n >= raw.size();
            z.push_back(last ? 1 : 0);
            z.push_back(uint8_t(n)), z.push_back(uint8_t(n >> 8));
            z.push_back(uint8_t(~n)), z.push_back(uint8_t(~n >> 8));
            z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
            at += n;
            if (last) break;
        }
        uint32_t a = 1, b = 0;
        for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
        uint32_t adler = (b << 16) | a;
        for (int s = 24; s >= 0; s -= 8) z.push_back(uint8_t(adler >> s));
        std::ofstream f(path, std::ios::binary);
        if (!f) return false;
        auto be32 = [&](uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) f.put(char(uint8_t(v >> s)));
        };
        auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
            be32(uint32_t(data.size()));
            std::vector<uint8_t> td(type, type + 4);
            td.insert(td.end(), data.begin(), data.end());
            f.write(reinterpret_cast<const char*>(td.data()), long(td.size()));
            be32(Crc(td.data(), td.size()) ^ 0xffffffffu);
        };
        static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        f.write(reinterpret_cast<const char*>(sig), 8);
        std::vector<uint8_t> ihdr;
        for (uint32_t v : {uint32_t(w), uint32_t(h)})
            for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(v >> s));
        ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
        chunk("IHDR", ihdr);
        chunk("IDAT", z);
        chunk("IEND", {});
        return bool(f);
    }
};

// The designed first-try win rate of chapter c (0-based): from 95% in the first chapter down
// to 55% in the twelfth.
double DesignedFirstTry(int chapter) { return 0.95 - 0.40 * double(std::min(chapter, 11)) / 11.0; }

void Plot(const std::vector<LevelRow>& rows, const std::vector<double>& chapterRate, const std::string& path) {
    const int levels = 300, px = 3, w = levels * px + 20, top = 200, bottom = 160, h = top + bottom + 30;
    Image img(w, h);
    // Upper band: the first-try win rate per chapter (bars) against the designed line (dark).
    for (int g = 0; g <= 4; ++g) img.Rect(10, 10 + top - g * top / 4, w - 10, 10 + top - g * top / 4, 0xdddddd);
    for (size_t c = 0; c < chapterRate.size(); ++c) {
        int x0 = 10 + int(c) * kLevelsPerChapter * px + 2, x1 = x0 + kLevelsPerChapter * px - 4;
        if (chapterRate[c] >= 0) img.Rect(x0, 10 + top, x1, 10 + top - int(chapterRate[c] * top), 0x4a90d9);
        int yd = 10 + top - int(DesignedFirstTry(int(c)) * top);
        img.Rect(x0, yd - 1, x1, yd + 1, 0x202020);
    }
    // Lower band: the tries of each level, up to 10 (bosses red, a level not passed black).
    const int base = 10 + top + 20 + bottom;
    for (int g = 0; g <= 10; g += 5) img.Rect(10, base - g * bottom / 10, w - 10, base - g * bottom / 10, 0xdddddd);
    for (const LevelRow& r : rows) {
        int x = 10 + (r.level - 1) * px;
        int t = std::min(r.tries, 10);
        uint32_t c = !r.passed ? 0x000000 : r.boss ? 0xd0402a : 0x5aa05a;
        img.Rect(x, base, x + px - 2, base - t * bottom / 10, c);
    }
    if (!img.Save(path)) std::fprintf(stderr, "campaign: cannot write %s\n", path.c_str());
}

}  // namespace

// The probe's profile of one level: the hero in play, its three card levels, and the
// super-shot and spell charges with their bars.
struct ProbeCards {
    int hero = 0, ball = 0, hp = 0, effect = 0;
    int superCharges = 0, spellCharges = 0, superEnergy = 0, spellEnergy = 0;
};

// FILE's lines "table,level,hero,ball,hp,effect,super,spell,super_energy,spell_energy" of one
// table; false when it cannot be read.
bool ReadProbeCards(const std::string& path, int table, std::map<int, ProbeCards>& out) {
    std::ifstream f(path);
    if (!f) return false;
    for (std::string line; std::getline(f, line);) {
        int t = 0, level = 0;
        ProbeCards c;
        if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &t, &level, &c.hero, &c.ball, &c.hp, &c.effect,
                        &c.superCharges, &c.spellCharges, &c.superEnergy, &c.spellEnergy) != 10)
            continue;  // the header, or a blank line
        if (t == table && IsCharID(c.hero)) out[level] = c;
    }
    return true;
}

// Gives the profile exactly this hero, chosen on the hero page, with these cards and charges.
void SetProbeCards(GameContext& gc, const ProbeCards& c) {
    UserProfiles& p = gc.userProfiles;
    if (int* unlock = HeroFieldsOf(p, c.hero).unlock) *unlock = 1;
    const std::array<std::pair<PlayerCardType, int>, 3> levels = {
        {{PlayerCardType::Ball, c.ball}, {PlayerCardType::Defence, c.hp}, {PlayerCardType::PassiveSkill, c.effect}}};
    for (auto [card, level] : levels)
        if (int* f = CardLevelField(p, c.hero, card)) *f = std::clamp(level, 0, kMaxCardLevel);
    p.curBullet = c.hero;
    RolesManager::CurrentSelectedID(c.hero);
    p.guoZaiAmount = c.superCharges, p.skillAmount = c.spellCharges;
    p.gzEnergyleft = c.superEnergy, p.skillEnergyleft = c.spellEnergy;
}

// One campaign in this process: a fresh profile over levels from..to of one table.
int RunOne(const Options& opt) {
    Log::SetStderrEnabled(false);
    if (!opt.dataRoot.empty()) Settings::SetDataRoot(opt.dataRoot);
    const std::string dir = qvbench::StartHeadlessGame("qv_campaign", opt.seed);

    GameContext* gc = GameContext::Instance();
    LevelDataFormater* tables = gc ? gc->levelDataFormater.get() : nullptr;
    if (!gc || !tables) {
        std::fprintf(stderr, "campaign: no game context\n");
        return 1;
    }
    const int difficulty = opt.table + 1;
    tables->levelDifficulty = [difficulty] { return difficulty; };
    tables->CheckConfig();
    gc->CheckDayChange();

    std::map<int, ProbeCards> probe;
    const bool probing = !opt.cards.empty();
    if (probing && !ReadProbeCards(opt.cards, opt.table, probe)) {
        std::fprintf(stderr, "campaign: cannot read %s\n", opt.cards.c_str());
        return 2;
    }

    std::vector<LevelRow> rows;
    bool stalled = false, stuck = false;
    for (int level = opt.from; level <= opt.to; ++level) {
        if (!tables->GetLvItem(level)) {
            std::fprintf(stderr, "campaign: table %d has no level %d\n", opt.table, level);
            return 2;
        }
        LevelRow row;
        row.level = level;
        row.boss = tables->GetLvItem(level)->HoldsAny(kBossIds);
        UserProfiles& p = gc->userProfiles;
        // One battle of level lv through the map, the hero page and "Fight"; false when the
        // game broke (the run ends).
        qvbench::BattleEnd end;
        auto fight = [&](int lv, uint32_t salt, bool potion, bool first) {
            p.curGameLevelIndex = lv;
            if (probing) {
                if (auto it = probe.find(lv); it != probe.end()) SetProbeCards(*gc, it->second);
            } else {
                row.adverts += WatchStoneAdvert(*gc);
                if (int hero = VisitHeroPage(*gc); hero >= 0) row.heroBought = hero;
            }
            tables->LatchLvItem(lv);
            double waited = PayStamina(*gc);
            if (waited < 0) {
                std::fprintf(stderr, "campaign: stamina never recovers\n");
                return false;
            }
            row.waitedMinutes += waited;
            // "Fight" fixes the hero chosen on the hero page.
            gc->SelectChar(CharID(RolesManager::CurrentSelectedID()));
            gc->ApplyAllSpecialUpgrade();
            potion = potion && ChooseDamagePotion(*gc);
            if (first) {
                row.superCharges = p.guoZaiAmount, row.spellCharges = p.skillAmount;
                row.superEnergy = p.gzEnergyleft, row.spellEnergy = p.skillEnergyleft;
            }
            const int stock = CombatItemManager::Amount(PotionTypes::Damage);
            qvbench::LeaveScene();
            Random::InitState(opt.seed * 1000003u + uint32_t(lv) * 7919u + salt);
            SceneManager::LoadScene(scenes::BattleLayout::kSceneIndex);
            Engine::Frame(kDt);
            if (!TestGameManager::instance) {
                std::fprintf(stderr, "campaign: the battle scene did not start\n");
                return false;
            }
            qvbench::AnyPlayer player(opt.player);
            end = qvbench::PlayLoadedBattle(player);
            row.supers += player.Supers();
            row.spells += player.Spells();
            if (potion && CombatItemManager::Amount(PotionTypes::Damage) < stock) ++row.potions;
            if (CombatItemManager* items = CombatItemManager::Find()) items->UnEquipPotions();
            Advance(double(end.frames) * kDt + 20);  // the battle and the panels around it
            if (end.stall) {
                ++row.stalls;
                stalled = true;
            }
            return true;
        };
        while (!row.passed && row.tries < (probing ? 1 : opt.maxTries)) {
            p.curLevelIndex = std::max(p.curLevelIndex, level);
            // Lost twice and a card step short of gold alone: the level before pays for it, so
            // a lost level is never a trap with no income (a lost try pays nothing).
            if (!probing && row.tries >= kGrindAfterLosses && level > 1 && row.grinds < kMostGrinds && ShortOfGoldOnly(*gc)) {
                if (!fight(level - 1, 100000u + uint32_t(row.grinds), false, false)) return 1;
                ++row.grinds;
                continue;
            }
            if (!fight(level, uint32_t(row.tries), row.tries >= kPotionAfterLosses, row.tries == 0)) return 1;
            ++row.tries;
            row.passed = end.win;
            if (row.tries == 1) row.firstTryWin = end.win;
            row.kills = end.kills;
            row.turns = end.turns;
        }
        // A level not passed in N tries marks the run as stuck; the curve goes on from the next
        // level, as if it had been passed, so one wall does not hide the rest of the table.
        if (!row.passed) stuck = true;
        row.ball = CardLevel(*gc, PlayerCardType::Ball);
        row.hp = CardLevel(*gc, PlayerCardType::Defence);
        row.effect = CardLevel(*gc, PlayerCardType::PassiveSkill);
        row.hero = p.curBullet;
        row.gold = p.gold, row.stamina = p.stamina, row.diamond = p.diamond;
        row.dmgStone = p.dmgStone, row.hpStone = p.hpStone, row.effectStone = p.effectStone;
        rows.push_back(row);
    }

    std::error_code ec;
    std::filesystem::create_directories(opt.out, ec);
    const std::string stem = Stem(opt);
    {
        std::ofstream csv(stem + ".csv");
        csv << "level,chapter,boss,first_try_win,tries,passed,stalls,ball_level,hp_level,effect_level,gold,stamina,"
               "dmg_stone,hp_stone,effect_stone,diamond,kills,turns,waited_minutes,stone_adverts,supers,spells,hero,"
               "hero_bought,potions,grinds,super_charges,spell_charges,super_energy,spell_energy\n";
        for (const LevelRow& r : rows)
            csv << r.level << ',' << (r.level - 1) / kLevelsPerChapter + 1 << ',' << r.boss << ',' << r.firstTryWin
                << ',' << r.tries << ',' << r.passed << ',' << r.stalls << ',' << r.ball << ',' << r.hp << ','
                << r.effect << ',' << r.gold << ',' << r.stamina << ',' << r.dmgStone << ',' << r.hpStone << ','
                << r.effectStone << ',' << r.diamond << ',' << r.kills << ',' << r.turns << ','
                << long(r.waitedMinutes) << ',' << r.adverts << ',' << r.supers << ',' << r.spells << ',' << r.hero << ','
                << r.heroBought << ',' << r.potions << ',' << r.grinds << ',' << r.superCharges << ','
                << r.spellCharges << ',' << r.superEnergy << ',' << r.spellEnergy << '\n';
    }

    // Per chapter: the first-try win rate, the most tries of a level, the boss's tries.
    std::vector<double> rate(12, -1);
    bool expectationsMet = !stuck;
    for (int c = 0; c < 12; ++c) {
        int n = 0, first = 0, most = 0, bossTries = 0;
        for (const LevelRow& r : rows)
            if ((r.level - 1) / kLevelsPerChapter == c) {
                ++n;
                first += r.firstTryWin;
                most = std::max(most, r.tries);
                if (r.boss) bossTries = std::max(bossTries, r.tries);
            }
        if (!n) continue;
        rate[size_t(c)] = double(first) / n;
        if (!opt.quiet)
            std::printf("chapter %d: levels %d first-try %.0f%% (designed %.0f%%) most tries %d boss tries %d\n", c + 1, n,
                    100 * rate[size_t(c)], 100 * DesignedFirstTry(c), most, bossTries);
        if (opt.expectFirstTry >= 0 && rate[size_t(c)] < opt.expectFirstTry) expectationsMet = false;
        if (opt.expectMaxTries > 0 && most > opt.expectMaxTries) expectationsMet = false;
    }
    Plot(rows, rate, stem + ".png");
    if (!opt.quiet)
        std::printf("campaign: %s.csv%s%s\n", stem.c_str(), stuck ? " (stuck)" : "", stalled ? " (a battle stalled)" : "");
    std::fflush(stdout);

    qvbench::StopHeadlessGame(dir);
    if (stalled) return 3;
    return expectationsMet ? 0 : 4;
}

namespace {

struct RunRows {
    int table = 0;
    uint32_t seed = 0;
    int exit = 0;
    std::vector<std::string> lines;        // the CSV's rows, without its header
    std::vector<std::vector<long>> cells;  // the same, as numbers
};

bool ReadRun(const std::string& csvPath, RunRows& run, std::string& header) {
    std::ifstream f(csvPath);
    if (!f || !std::getline(f, header)) return false;
    for (std::string line; std::getline(f, line);) {
        if (line.empty()) continue;
        std::vector<long> v;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) v.push_back(std::strtol(cell.c_str(), nullptr, 10));
        if (v.size() < 6) return false;
        run.lines.push_back(line);
        run.cells.push_back(std::move(v));
    }
    return true;
}

// Per chapter and run: the first-try win rate, the most tries of a level, the boss's tries;
// then, per table, the mean over its seeds and the gap between the tables.
void PrintChapterTable(const std::vector<RunRows>& runs) {
    enum { kLevel = 0, kChapter = 1, kBoss = 2, kFirst = 3, kTries = 4, kPassed = 5 };
    std::printf("chapter          ");
    for (int c = 1; c <= 12; ++c) std::printf("%6d", c);
    std::printf("   all\n");
    std::vector<std::array<double, 13>> mean(2);
    std::vector<int> seedsOf(2, 0);
    std::array<bool, 13> has{};
    for (const RunRows& r : runs) {
        std::array<int, 13> n{}, first{}, most{}, boss{}, failed{};
        for (const auto& v : r.cells) {
            const size_t c = size_t(std::clamp<long>(v[kChapter], 1, 12) - 1);
            for (size_t k : {c, size_t(12)}) {
                ++n[k];
                first[k] += v[kFirst] ? 1 : 0;
                most[k] = std::max(most[k], int(v[kTries]));
                if (v[kBoss]) boss[k] = std::max(boss[k], int(v[kTries]));
                failed[k] += v[kPassed] ? 0 : 1;
            }
        }
        ++seedsOf[size_t(r.table)];
        for (size_t k = 0; k < 13; ++k) has[k] = has[k] || n[k] > 0;
        auto line = [&](const char* what, auto value) {
            std::printf("t%d s%-3u %-8s", r.table + 1, r.seed, what);
            for (size_t k = 0; k < 13; ++k)
                if (n[k]) std::printf("%6s", value(k).c_str());
            std::printf("\n");
        };
        line("first", [&](size_t k) {
            const double rate = double(first[k]) / n[k];
            mean[size_t(r.table)][k] += rate;
            return std::to_string(int(std::lround(100 * rate))) + "%";
        });
        line("most", [&](size_t k) { return std::to_string(most[k]); });
        line("boss", [&](size_t k) { return boss[k] ? std::to_string(boss[k]) : std::string("-"); });
        line("stuck", [&](size_t k) { return std::to_string(failed[k]); });
    }
    for (int t = 0; t < 2; ++t) {
        if (!seedsOf[size_t(t)]) continue;
        std::printf("t%d mean first  ", t + 1);
        for (size_t k = 0; k < 13; ++k)
            if (has[k]) std::printf("%5.0f%%", 100 * mean[size_t(t)][k] / seedsOf[size_t(t)]);
        std::printf("\n");
    }
    if (seedsOf[0] && seedsOf[1]) {
        std::printf("t1 - t2 (points)");
        for (size_t k = 0; k < 13; ++k)
            if (has[k]) std::printf("%6.0f", 100 * (mean[0][k] / seedsOf[0] - mean[1][k] / seedsOf[1]));
        std::printf("\n");
    }
}

// Every (table, seed) pair in a child process of its own, at most opt.jobs at a time.
int RunMany(Options opt) {
    if (opt.seeds.empty()) opt.seeds = {opt.seed};
    if (opt.tables.empty()) opt.tables = {opt.table};
    std::vector<RunRows> runs;
    for (int t : opt.tables)
        for (uint32_t s : opt.seeds) {
            RunRows r;
            r.table = t, r.seed = s;
            runs.push_back(r);
        }
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> pids(runs.size(), -1);
    size_t next = 0;
    int running = 0;
    while (next < runs.size() || running > 0) {
        if (next < runs.size() && running < opt.jobs) {
            Options one = opt;
            one.table = runs[next].table, one.seed = runs[next].seed, one.quiet = true;
            const pid_t pid = fork();
            if (pid == 0) _exit(RunOne(one));
            if (pid < 0) {
                std::fprintf(stderr, "campaign: cannot start a worker\n");
                runs[next].exit = 1;
            } else {
                pids[next] = pid;
                ++running;
            }
            ++next;
            continue;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        for (size_t i = 0; i < runs.size(); ++i)
            if (pids[i] == done) {
                runs[i].exit = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
                pids[i] = -1;
                --running;
            }
    }

    int exit = 0;
    std::string header;
    for (RunRows& r : runs) {
        Options one = opt;
        one.table = r.table, one.seed = r.seed;
        if (!ReadRun(Stem(one) + ".csv", r, header)) {
            std::fprintf(stderr, "campaign: no CSV from table %d seed %u\n", r.table, r.seed);
            r.exit = 1;
        }
        // The worst of the runs: a broken run over a stalled battle over a missed target.
        if (r.exit == 1 || r.exit == 2) exit = 1;
        else if (r.exit == 3 && exit != 1) exit = 3;
        else if (r.exit == 4 && exit == 0) exit = 4;
    }
    const std::string merged = opt.out + "/campaign_" + opt.playerName + ".csv";
    {
        std::ofstream csv(merged);
        csv << "table,seed," << header << '\n';
        for (const RunRows& r : runs)
            for (const std::string& line : r.lines) csv << r.table << ',' << r.seed << ',' << line << '\n';
    }
    PrintChapterTable(runs);
    std::printf("campaign: %s (%zu runs)\n", merged.c_str(), runs.size());
    return exit;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: campaign --seed S [--player reference|casual|simple] [--table 0|1] [--from A] [--to B]\n"
                     "                [--max-tries N] [--out DIR] [--data-root DIR]\n"
                     "                [--expect-first-try R] [--expect-max-tries N]\n"
                     "       campaign --seeds 1,2,3 --tables 0,1 [--jobs N] [the options above]\n"
                     "       campaign --cards FILE [the options above]\n");
        return 2;
    }
    // A lone campaign runs in this process; several, one child process each.
    if (opt.seeds.size() <= 1 && opt.tables.size() <= 1 && opt.jobs == 1) {
        if (!opt.seeds.empty()) opt.seed = opt.seeds[0];
        if (!opt.tables.empty()) opt.table = opt.tables[0];
        return RunOne(opt);
    }
    return RunMany(opt);
}
