// The shipped sheets of data/lang/ and the sheet parser.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/texts/game_pop_out_tips.h"
#include "lang_support.h"

namespace {
using namespace langtest;
using qv::Log;
using qv::LogLevel;

// Every text cell of a row, for the checks that apply to all of them.
std::vector<std::string> Texts(const StaticTextData& r) { return {r.content}; }
// The cells are returned in a fixed order, because CheckFamily compares the translated and the
// English row position by position.
std::vector<std::string> Texts(const TipsData& r) { return {r.tips}; }
std::vector<std::string> Texts(const TutorialData& r) { return {r.content}; }
// Four texts count per enemy card; its id and font cells are left out, since they may properly
// equal the English ones.
std::vector<std::string> Texts(const NewEnemyData& r) { return {r.item, r.desc, r.attlevel, r.hplevel}; }
std::string Key(const StaticTextData& r) { return r.item; }
// Tips have no key cell. CheckFamily therefore compares empty with empty for them, and only the
// row count ties a tips sheet to the English one.
std::string Key(const TipsData&) { return {}; }
std::string Key(const TutorialData& r) { return r.id; }
std::string Key(const NewEnemyData& r) { return r.id; }

// A brace that is not part of "{0}".
bool HasStrayBrace(const std::string& s) {
    // "{0}%" passes, because the whole mark is stepped over. "{1}" or "{0" is reported at its
    // opening brace, and "0}" at its closing one.
    for (size_t i = 0; i < s.size(); ++i) {
        // compare() clamps the length at the end of the string, so a tail shorter than three
        // characters is simply unequal and never read past.
        if (s.compare(i, 3, "{0}") == 0) {
            // Two here and one from the loop's own increment step over the three characters of the
            // mark.
            i += 2;
            continue;
        }
        if (s[i] == '{' || s[i] == '}') return true;
    }
    return false;
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 is one per character. A
// Chinese character of three bytes counts once, so lengths can be compared across scripts.
size_t CodePoints(const std::string& s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Holds every language of one sheet family against English (language 0): same row count and keys,
// no empty cell, and the same marks in the same cells. The loader comes in as a function so that
// one body serves all four row types; the Key and Texts overloads pick out the cells. A failed
// ASSERT leaves only this function, so the caller still checks the remaining families.
template <class Sheet>
void CheckFamily(SheetKind kind, const std::function<std::shared_ptr<const Sheet>(int)>& load) {
    auto english = load(0);
    ASSERT_TRUE(english);
    ASSERT_FALSE(english->dataArray.empty()) << LanguageSheets::SheetName(kind, 0);
    // English is also compared with itself. That proves nothing about order, but it puts the
    // English texts through the empty-cell and brace checks.
    for (int lan = 0; lan < LanguageSheets::kLanguageCount; ++lan) {
        auto sheet = load(lan);
        ASSERT_TRUE(sheet);
        const std::string name = LanguageSheets::SheetName(kind, lan);
        // This has to stop the function, not just report: the loop below uses the same index for
        // both sheets, and a longer translation would read past the English rows.
        ASSERT_EQ(sheet->dataArray.size(), english->dataArray.size()) << name;
        int sameAsEnglish = 0, texts = 0;
        for (size_t i = 0; i < sheet->dataArray.size(); ++i) {
            const auto& row = sheet->dataArray[i];
            EXPECT_EQ(Key(row), Key(english->dataArray[i])) << name << " row " << i;
            // Both sides go through the same Texts overload, so they have the same number of cells
            // and en[c] is in range for each c.
            auto own = Texts(row), en = Texts(english->dataArray[i]);
            for (size_t c = 0; c < own.size(); ++c) {
                EXPECT_FALSE(own[c].empty()) << name << " row " << i;
                EXPECT_FALSE(HasStrayBrace(own[c])) << name << " row " << i << ": " << own[c];
                // The marks a caller relies on stay where the English text has them.
                for (const char* mark : {"{0}", "~"})
                    EXPECT_EQ(own[c].find(mark) != std::string::npos, en[c].find(mark) != std::string::npos)
                        << name << " row " << i << " mark " << mark << ": " << own[c];
                ++texts;
                // The comparison adds 1 for an identical text and 0 otherwise.
                sameAsEnglish += own[c] == en[c];
            }
        }
        // Written in each language, not copied: a few short texts (a level number, "HP")
        // may read the same.
        if (lan != 0) {
            // Fewer than one text in ten may equal the English. With 200 texts, 19 matches pass
            // (190 < 200) and 20 fail. Multiplying avoids the rounding of an integer division.
            // English itself is left out because all its texts would match.
            EXPECT_LT(sameAsEnglish * 10, texts) << name << ": " << sameAsEnglish << " of " << texts << " texts are the English ones";
        }
    }
}

// Starts each case with an empty sheet cache. The sheets are then read within the case, and
// whatever the loader logs falls into the counts the case checks.
struct ShippedSheetsTest : LangTest {
    void SetUp() override {
        LangTest::SetUp();
        LanguageSheets::ClearCache();
    }
};

// Four families in nine languages make the 36 sheets. The log counts are taken last because they
// must cover all of these loads.
TEST_F(ShippedSheetsTest, EveryLanguageHoldsTheSameRowsInTheSameOrder) {
    CheckFamily<StaticTextSheet>(SheetKind::StaticText, &LanguageSheets::StaticText);
    CheckFamily<TipsSheet>(SheetKind::Tips, &LanguageSheets::Tips);
    CheckFamily<TutorialSheet>(SheetKind::Tutorial, &LanguageSheets::Tutorial);
    CheckFamily<NewEnemySheet>(SheetKind::NewEnemy, &LanguageSheets::NewEnemy);
    // Loading all 36 logged nothing: no missing file, no malformed line.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

// Only the English sheet is searched. The other languages follow from the row-by-row key
// comparison in CheckFamily, so a key needs checking once.
TEST_F(ShippedSheetsTest, StaticTextsHoldEveryItemTheCodeAsksFor) {
    auto sheet = LanguageSheets::StaticText(0);
    std::set<std::string> items;
    // insert() gives false in its second value for an item already in the set. A repeated item
    // matters because a search by name, like the one below, stops at the first row and would hide
    // the later one.
    for (const auto& row : sheet->dataArray) EXPECT_TRUE(items.insert(row.item).second) << "repeated item " << row.item;
    // Items are matched byte for byte, so case and spelling must be exactly those of the sheet. A
    // new key in the code needs an entry here to be covered.
    std::vector<std::string> wanted = {
        "key_gameProgress", "key_quithuoyue", "key_yilingqu", "key_kelingqu", "key_hp", "key_zhongji", "key_faqiu",
        "key_shanghai", "key_dangqianhuoyue", "key_huoyue", "key_get", "key_goTo", "key_daySignName",
        "key_signNextInfor", "key_adsDay", "piggynum", "piggynotenough", "piggydesc", "piggydesc1", "free3d",
        "key_skillInfor_1", "FireSprite", "LigtingSprite", "Role4Description", "Role5Description", "SkillDefence",
        "SkillAttack", "VOID", "LEVEL", "HP", "BULLET", "DAMAGE", "ENERGY_COST", "MP_COST", "RANGE", "LIMIT_OF_USE",
        "EVENT_RATE", "key_loading", "key_loadingHint", "key_backToMenu", "key_storyPlaceholder",
        // The potion slots and the battle's charge buttons and their sale.
        "key_unlockAtLevel", "key_getSuperShots", "key_getSpells", "key_oneFreeCharge", "key_getPotions",
        "key_potionChosen", "key_superShot", "key_spell", "key_potionLucky", "key_potionDamage", "key_potionMagic",
        "key_potionLuckyDesc", "key_potionDamageDesc", "key_potionMagicDesc", "key_buy", "key_watchAd", "key_confirm",
        "key_locked",
        // the full-charge label, the blocked hit, the version line, the combo level
        "key_max", "key_blocked", "key_version", "key_levelNum"};
    for (const char* store : {"key_shop", "key_gold", "key_diamonds", "key_storePacks", "key_storeHead1", "key_storeHead2",
                              "key_storeBonus", "key_mostPopular", "key_bestPrice", "key_storeSale",
                              "key_storeUnlimitedDays", "key_storeStaminaActive", "key_pack_novice",
                              "key_pack_extraValue", "key_pack_skill", "key_pack_stamina", "key_pack_grow",
                              "key_pack_luxury", "key_pack_thunder", "key_purchaseSuccess", "key_tapToContinue",
                              "key_purchaseWaiting", "key_purchaseTimeout", "key_purchaseFailed",
                              "key_diamondNotEnough", "key_diamondNotEnoughAsk", "key_goToShop", "key_close",
                              "key_hero_leidian"})
        wanted.push_back(store);
    // The numbered keys run from key_task_0 to key_task_5.
    for (int task = 0; task < 6; ++task) wanted.push_back("key_task_" + std::to_string(task));
    // These run from key_battleTip_0 to key_battleTip_7.
    for (int tip = 0; tip < 8; ++tip) wanted.push_back("key_battleTip_" + std::to_string(tip));
    // EXPECT rather than ASSERT, so one run lists all the missing keys.
    for (const auto& w : wanted) EXPECT_TRUE(items.count(w)) << w;

    // The marks callers replace.
    auto content = [&](const std::string& item) {
        for (const auto& row : sheet->dataArray)
            if (row.item == item) return row.content;
        // An unknown item gives an empty text. Searching it for a mark finds nothing, so the check
        // fails with the item's name instead of crashing.
        return std::string();
    };
    // Checking English is enough here as well: CheckFamily requires each translation to hold "~"
    // and "{0}" exactly where the English text does.
    for (const char* tilde : {"key_getSuperShots", "key_getSpells", "key_getPotions", "key_gameProgress", "key_quithuoyue", "key_dangqianhuoyue", "key_daySignName", "key_signNextInfor", "key_adsDay"})
        EXPECT_NE(content(tilde).find('~'), std::string::npos) << tilde;
    EXPECT_NE(content("piggynum").find("{0}"), std::string::npos);
    EXPECT_NE(content("key_unlockAtLevel").find("{0}"), std::string::npos);
    for (const char* formatted : {"key_storeBonus", "key_storeUnlimitedDays"})
        EXPECT_NE(content(formatted).find("{0}"), std::string::npos) << formatted;
}

TEST_F(ShippedSheetsTest, TipsTutorialLinesAndEnemyCardsAreComplete) {
    for (int lan = 0; lan < LanguageSheets::kLanguageCount; ++lan) {
        // The numbered tips up to 17 (the daily-advert limit) exist.
        EXPECT_GE(LanguageSheets::Tips(lan)->dataArray.size(), 18u) << lan;
        // The second game's notice, in each language of its own.
        auto tips = LanguageSheets::Tips(lan);
        // Guards the index on the next line: a sheet that ends before this tip stops the test
        // instead of reading past the array.
        ASSERT_GT(tips->dataArray.size(), size_t(GamePopOutTips::kAlreadyRunningTip)) << lan;
        const std::string& running = tips->dataArray[size_t(GamePopOutTips::kAlreadyRunningTip)].tips;
        // The name stays untranslated, so the same search works in each language.
        EXPECT_NE(running.find("Quorvel"), std::string::npos) << lan;
        // English is skipped, as it would be compared with itself.
        if (lan != 0) {
            EXPECT_NE(running, LanguageSheets::Tips(0)->dataArray[size_t(GamePopOutTips::kAlreadyRunningTip)].tips) << lan;
        }
        // Guide lines 0 to 22; the first three take longer to type than the tap's arming.
        auto tutorial = LanguageSheets::Tutorial(lan);
        ASSERT_GE(tutorial->dataArray.size(), 23u) << lan;
        // At least 16 characters are needed. Counting bytes would be too lenient: six Chinese
        // characters already take 18 bytes.
        for (int line = 0; line < 3; ++line) EXPECT_GT(CodePoints(tutorial->dataArray[size_t(line)].content), 15u) << lan;
        // A card for every monster id the board can spawn, with fonts that parse.
        auto enemies = LanguageSheets::NewEnemy(lan);
        // Cards are found by the id in their own index cell, so their order is free, but two cards
        // with one id are an error.
        std::set<int> ids;
        for (const auto& row : enemies->dataArray) {
            EXPECT_TRUE(ids.insert(row.index).second) << lan << " id " << row.index;
            // Pointers keep the list from copying the three font cells.
            for (const auto* info : {&row.namefontinfo, &row.descfontinfo, &row.attandhpfontinfo}) {
                // A cell without a size reads as -1, so the size check below also catches a
                // forgotten ",28".
                EXPECT_FALSE(row.GetFont(*info).empty());
                EXPECT_GT(row.GetFontSize(*info), 0);
            }
        }
        // All 51 ids from 0 to 50 need a card; further ids are allowed.
        for (int id = 0; id <= 50; ++id) EXPECT_TRUE(ids.count(id)) << "language " << lan << " has no card for monster " << id;
    }
}

// Covers the parser's three outcomes for a line: skipped silently (comment, blank), dropped with
// an error (no tab), or kept with a warning (a size that is not a number).
TEST_F(LangTest, ParserKeepsRowOrderAndReportsBadLines) {
    const std::string text =
        "\xEF\xBB\xBF# a comment\r\n"
        "key_a\tFirst\\nline\tSuperCell\t30\r\n"
        "\n"
        "key_b\tSecond\n"
        "broken line without a tab\n"
        "key_c\tThird\timpact\tbig\n";
    StaticTextSheet s = LanguageSheets::ParseStaticText("Fixture", text);
    ASSERT_EQ(s.dataArray.size(), 3u);
    EXPECT_EQ(s.dataArray[0].item, "key_a");
    EXPECT_EQ(s.dataArray[0].content, "First\\nline");  // the mark stays for the label code
    EXPECT_EQ(s.dataArray[0].font, "SuperCell");
    EXPECT_EQ(s.dataArray[0].fontsize, 30);
    EXPECT_EQ(s.dataArray[1].fontsize, -1);
    EXPECT_EQ(s.dataArray[1].font, "");
    EXPECT_EQ(s.dataArray[2].index, 2);
    // "big" is no number, so the size falls back to -1 while the row and its text survive.
    EXPECT_EQ(s.dataArray[2].fontsize, -1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Fixture line 5"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Fixture line 6"));

    EXPECT_TRUE(LanguageSheets::ParseTips("Empty", "").dataArray.empty());
    // The number cell does not place a tip. The tip numbered 2 is kept as the second row, at
    // position 1, and the mismatch is only a warning; a gap in the numbers would therefore shift
    // what a caller gets by position.
    TipsSheet tips = LanguageSheets::ParseTips("Tips", "0\tzero\n2\tone\n");
    ASSERT_EQ(tips.dataArray.size(), 2u);
    EXPECT_EQ(tips.dataArray[1].Tips(), "one");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "tip '2' stands at position 1"));
}

TEST_F(LangTest, NewEnemyFontInfoSplitsAtTheComma) {
    // The eight cells are the id 7, four texts and three font cells: "impact,28" and "abd,20" with
    // a size, "MicroYaHei" without one.
    NewEnemySheet s = LanguageSheets::ParseNewEnemy("Cards", "7\tBomb\tBoom\\nbig\tHigh\tLow\timpact,28\tabd,20\tMicroYaHei\n");
    ASSERT_EQ(s.dataArray.size(), 1u);
    const NewEnemyData& row = s.dataArray[0];
    // For cards the index comes from the first cell, not from the position: this only row has
    // index 7.
    EXPECT_EQ(row.Index(), 7);
    EXPECT_EQ(row.GetFont(row.Namefontinfo()), "impact");
    EXPECT_EQ(row.GetFontSize(row.Namefontinfo()), 28);
    EXPECT_EQ(row.GetFontSize(row.Descfontinfo()), 20);
    // Without a comma the whole cell is the font name.
    EXPECT_EQ(row.GetFont(row.Attandhpfontinfo()), "MicroYaHei");
    EXPECT_EQ(row.GetFontSize(row.Attandhpfontinfo()), -1);  // no size: logged, keeps the label's
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no size"));
}

TEST_F(LangTest, AMissingSheetFileGivesAnEmptySheet) {
    // The data root is shared by the whole process, so it is kept here and put back at the end.
    auto saved = qv::Settings::DataRoot();
    qv::Settings::SetDataRoot(dir);
    // Needed after the change of root; otherwise a sheet cached by an earlier test could be
    // returned and the missing file never noticed.
    LanguageSheets::ClearCache();
    auto sheet = LanguageSheets::Tips(4);
    // A known language without a file gives an empty sheet that callers can loop over. An id past
    // the last language, 9 below, gives null instead.
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->dataArray.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "DeTips could not be read"));
    EXPECT_EQ(LanguageSheets::Tips(9), nullptr);
    qv::Settings::SetDataRoot(saved);
    // Drops the empty sheet just loaded, so that later tests read the shipped one.
    LanguageSheets::ClearCache();
}

}  // namespace
