/*
 * Draws one row per achievement series from AchievementMgr's live record, pays claims, orders the
 * rows and switches between the two quest pages. RefreshInfo copies the series into itlistItem,
 * and from that copy come the visible parts and m_State. Sort orders by m_State alone, so it is
 * only as current as the last refresh. A claim goes to the manager first, then the row redraws,
 * and the pop-up comes last. The stored ConvertToUnlockSpell flag lets the shared row start as the
 * spell row in later sessions.
 */
#include "menu/achievements/achievement_list.h"

#include <algorithm>

#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/static_text_language_selector.h"
#include "menu/game_ui_controller.h"
#include "menu/widgets/awards_for_player.h"
#include "menu/widgets/game_object_identifier.h"
#include "menu/widgets/game_ui_tool.h"
#include "menu/widgets/player_get_asset_display.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "menu/widgets/ui_animations.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// Compares with the object's own flag, so a repeated redraw does not switch an object that already
// has the wanted state. An empty reference is ignored.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
// Switches the label's parent, so whatever shares the tile with the number, such as an icon, goes
// with it.
void ShowParent(Text* t, bool on) {
    if (!t) return;
    Transform* p = t->transform()->parent();
    if (GameObject* g = p ? p->gameObject() : nullptr; g && g->activeSelf() != on) g->SetActive(on);
}
// A reward amount: its tile hidden when it reads "0".
void Amount(const Ref<Text>& label, int amount) {
    Text* t = label.get();
    if (!t) return;
    t->text = std::to_string(amount);
    ShowParent(t, amount != 0);
}
// Init runs even when the name stays the same: after a claim the title key is unchanged while the
// demand inside it belongs to the next tier.
void SetItem(StaticTextLanguageSelector* s, const std::string& item) {
    if (!s) return;
    s->languagePackageMemberName = item;
    s->Init();
}
std::string TitleItem(AchievementEnum kind) {
    switch (kind) {
        case AchievementEnum::FinishLevel: return "key_achieve_FinishLevel";
        case AchievementEnum::PerfectFinishLevel: return "key_achieve_PerfectFinishLevel";
        case AchievementEnum::Combo: return "key_achieve_Combo";
        case AchievementEnum::UnlockGZ: return "key_achieve_UnlockGZ";
        case AchievementEnum::UnlockSpell: return "key_achieve_UnlockSpell";
        case AchievementEnum::Upgrade: return "key_achieve_Upgrade";
        case AchievementEnum::EarnGold: return "key_achieve_EarnGold";
        case AchievementEnum::killEnemy: return "key_achieve_killEnemy";
        case AchievementEnum::ownChar: return "key_achieve_ownChar";
        default: return {};
    }
}
}  // namespace

// ---------------------------------------------------------------- row background

void AchievementItemImageCtr::Apply(int place) {
    // Pictures repeat down the list: with 3 sprites, place 5 takes sprite 2. A negative place
    // counts as 0, and the empty check keeps the remainder from dividing by zero.
    Image* img = image.get();
    if (!img || sprites.empty()) return;
    img->sprite = sprites[size_t(std::max(place, 0)) % sprites.size()];
}

// ---------------------------------------------------------------- a row

int AchieveItem::GetIndex(AchievementEnum kind) {
    // UnlockGZ and UnlockSpell share icon 3, so the shared row keeps its icon when it changes
    // series. The -1 for other kinds must be tested before it is turned into a size_t, as init
    // does.
    switch (kind) {
        case AchievementEnum::none: return 3;
        case AchievementEnum::FinishLevel: return 0;
        case AchievementEnum::PerfectFinishLevel: return 1;
        case AchievementEnum::Combo: return 2;
        case AchievementEnum::UnlockGZ:
        case AchievementEnum::UnlockSpell: return 3;
        case AchievementEnum::Upgrade: return 4;
        case AchievementEnum::EarnGold: return 5;
        case AchievementEnum::killEnemy: return 6;
        case AchievementEnum::ownChar: return 7;
        default: return -1;
    }
}

void AchieveItem::Awake() {
    // Once the spell was found all claimed too, the shared row starts as the spell row.
    if (PlayerPrefs::GetInt(CONVERT_TO_UNLOCK_SPELL, 0) == 1 && m_type == AchievementEnum::UnlockGZ)
        m_type = AchievementEnum::UnlockSpell;
}

void AchieveItem::Start() {
    // The listeners hold a Ref and test it at each tap, so a tap does nothing once the Ref no
    // longer yields a row.
    Ref<AchieveItem> self(this);
    if (Button* b = GetRewardBtn.get()) b->onClick.AddListener([self] {
        if (AchieveItem* r = self.get()) r->OnClaim();
    });
    if (Button* b = NotGetBtn.get()) b->onClick.AddListener([self] {
        if (AchieveItem* r = self.get()) r->OnRefuse();
    });
    started_ = true;
    RefreshInfo();
}

// Answers from the copy that init stored, so the title's number is right only after init has run;
// RefreshInfo keeps that order.
TextParameter AchieveItem::GetParameterAtStart() { return itlistItem.demandValue; }

void AchieveItem::SetAwardBtnState(bool isComplete) {
    Show(btGet, isComplete);
    Show(btNotGet, !isComplete);
    Show(btFinish, false);
}

int AchieveItem::ShownTierNumber() const {
    // level counts from 0, so the first tier shows 1. If the super shot had 5 tiers, the spell's
    // level 0 would show 0 + 1 + 5 = 6. Without a live manager the offset is left out.
    int number = itlistItem.level + 1;
    if (m_type == AchievementEnum::UnlockSpell)
        if (AchievementMgr* m = AchievementMgr::Live())
            number += int(m->TiersOf(AchievementEnum::UnlockGZ)->size());
    return number;
}

void AchieveItem::RefreshInfo() {
    // Must come before the title is chosen, since init may change m_type from the super shot to
    // the spell and replaces the item that isAllComplete is read from.
    init();
    // The title formats the shown tier's demand: applied again.
    if (StaticTextLanguageSelector* t = titleDecription.get())
        SetItem(t, itlistItem.isAllComplete ? std::string("key_allCompleted") : TitleItem(m_type));
}

void AchieveItem::init() {
    AchievementMgr* mgr = AchievementMgr::Live();
    // Without a live manager the row keeps its last item, state and look.
    if (!mgr) return;
    std::optional<AchieveListItem> item = mgr->ItemOf(m_type);
    // The shared row: the spell once the super shot is all claimed.
    if (item && item->isAllComplete && m_type == AchievementEnum::UnlockGZ) {
        // The new type stays with the row, so later claims go to the spell series. The item is
        // read again because the one in hand still describes the finished super shot.
        m_type = AchievementEnum::UnlockSpell;
        item = mgr->ItemOf(m_type);
    }
    // Comparing the stored flag first means it is written once, not at every refresh of a finished
    // row.
    if (item && item->isAllComplete && m_type == AchievementEnum::UnlockSpell &&
        PlayerPrefs::GetInt(CONVERT_TO_UNLOCK_SPELL, 0) != 1) {
        Log::Info("<color=green>当前升级技能为魔咒，itlistItem==null</color>");
        PlayerPrefs::SetInt(CONVERT_TO_UNLOCK_SPELL, 1);
    }
    if (!item) {
        // A series the ladders do not hold has no row.
        m_State = AchieveState::Null;
        // The Null state also keeps the row out of Sort, so a hidden row takes no place and leaves
        // no gap in the list.
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    itlistItem = *item;

    Show(tick, false);
    const int index = GetIndex(m_type);
    if (Image* i = icon.get(); i && index >= 0 && size_t(index) < contentSprites.size())
        i->sprite = contentSprites[size_t(index)];
    Show(shining, false);

    if (Text* t = currentLevel.get()) t->text = std::to_string(ShownTierNumber());
    // Sets m_State itself and returns early, because the progress and reward steps below describe
    // a tier still to be claimed.
    if (itlistItem.isAllComplete) {
        Show(btNotGet, false);
        Show(btGet, false);
        Show(btFinish, true);
        if (Text* s = Scale.get()) s->gameObject()->SetActive(false);
        if (Image* bar = imaScaleFill.get()) bar->fillAmount = 1;
        Show(tick, true);
        Show(shining, true);
        Show(awards, false);
        m_State = AchieveState::Finish;
        return;
    }
    SetAwardBtnState(itlistItem.isComplete);
    Show(awards, true);
    // std::clamp needs its lower bound not above the upper one, so a negative demand is raised to
    // 0 first. A value of 130 against a demand of 100 then shows "100/100".
    const int demand = std::max(itlistItem.demandValue, 0);
    const int current = std::clamp(itlistItem.currentValue, 0, demand);
    if (Text* s = Scale.get()) {
        s->gameObject()->SetActive(true);
        s->text = std::to_string(current) + "/" + std::to_string(demand);
    }
    // A demand of 0 fills the bar instead of dividing by zero.
    if (Image* bar = imaScaleFill.get()) bar->fillAmount = demand > 0 ? float(current) / float(demand) : 1.0f;
    const AchievementReward r = itlistItem.reward.value_or(AchievementReward{});
    Amount(texCoin, r.goldReward);
    Amount(texDiamond, r.diamondReward);
    // One stone tile: the first kind the tier pays.
    struct Stone {
        int amount;
        const char* sprite;
    };
    // The order here is the priority. A tier with 2 hpStone and 3 dmgStone shows the 2 with the hp
    // picture. This concerns the display only; the payment is made by the manager's Claim.
    const Stone stones[] = {{r.magicStoneReward, "ui_icon_stone"},
                            {r.hpStone, "ui_icon_stone_hp"},
                            {r.dmgStone, "ui_icon_stone_damage"},
                            {r.effectStone, "ui_icon_stone_effect"}};
    int other = 0;
    for (const Stone& s : stones)
        if (s.amount > 0) {
            other = s.amount;
            if (Image* i = otherIcon.get()) i->sprite = s.sprite;
            break;
        }
    Amount(texOther, other);
    // The shown lines stacked in the middle of their group.
    std::vector<RectTransform*> lines;
    // Has to follow the Amount calls, which decide the tiles that are active. Only active tiles
    // are collected, so a hidden one leaves no hole in the stack.
    for (const Ref<Text>& t : {texCoin, texDiamond, texOther})
        if (Text* label = t.get())
            if (auto* line = dynamic_cast<RectTransform*>(label->transform()->parent()); line && line->gameObject()->activeSelf())
                lines.push_back(line);
    // Offsets are centred on 0: three lines sit at 29, 0 and -29, two at 14.5 and -14.5, a single
    // one at 0. The x position is kept.
    constexpr float kLineStep = 29;
    for (size_t k = 0; k < lines.size(); ++k)
        lines[k]->SetAnchoredPosition({lines[k]->anchoredPosition().x, kLineStep * (float(lines.size() - 1) / 2 - float(k))});
    m_State = itlistItem.State();
}

// The manager decides whether the tier is paid and fills paid for the pop-up. The row is redrawn
// even when the claim is refused, which brings a stale button back in line with the record.
void AchieveItem::OnClaim() {
    AchievementMgr* mgr = AchievementMgr::Live();
    AwardsForPlayer paid;
    const bool claimed = mgr && mgr->Claim(m_type, &paid);
    RefreshInfo();
    if (!claimed) return;
    GameAnalytics::Get().DesignEvent("Achievement_reward");
    AudioManager::Instance()->Play(kRewardSound);
    RefreshAchievementRedPoint();
    // Captures nothing, so it can still run when the row itself is gone by the time the pop-up is
    // tapped.
    auto after = [] {
        if (GameUIController* m = GameUIController::Instance.get()) m->RefreshUserInfo();
        RefreshAchievementRedPoint();
    };
    PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find();
    if (!popUp) {
        after();
        return;
    }
    popUp->SetTextDisplay(PlayerGetAssetDisplay::kAchievement)->SetActive()->SetAwardsContent(paid)->SetContentsImageInfo();
    Ref<AchieveItem> self(this);
    // Sorting waits for this tap, so the claimed row does not jump to another place while the
    // pop-up is up. The container is looked up at that moment through the row's parents.
    popUp->FullScreenClick().AddListener([self, after] {
        after();
        if (AchieveItem* r = self.get())
            if (AchievementsSort* list = r->GetComponentInParent<AchievementsSort>()) list->Sort();
    });
}

void AchieveItem::OnRefuse() {
    AudioManager::Instance()->Play(kRefusalSound);
    if (GameObject* b = btNotGet.get())
        if (DoShake* shake = b->GetComponent<DoShake>()) shake->ShakeSelf();
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(kNotReachedTip);
}

// Asks about all series through the manager, not just one row. Testing Has first avoids adding the
// dot twice or removing one that is not there; without a live manager an existing dot is removed.
void AchieveItem::RefreshAchievementRedPoint() {
    AchievementMgr* mgr = AchievementMgr::Live();
    RedPointPoolManager* dots = RedPointPoolManager::Instance();
    if (!dots) return;
    const std::string& name = RedPointPoolManager::RED_POINT_ACHIEVEMENT;
    if (mgr && mgr->AnyClaimable()) {
        if (!dots->Has(name)) dots->AddRedPointInList(name, GameUITool::Find(GameObjectIdentifier::IDName::achievment));
    } else if (dots->Has(name)) {
        dots->RemoveRedPointFromList(name);
    }
}

// ---------------------------------------------------------------- the container

void AchievementsSort::AddToList(AchieveItem* item) {
    // A row listed twice would be given two places by Sort and end up at the second, leaving the
    // first one empty.
    for (const Ref<AchieveItem>& r : itemsLists)
        if (r.get() == item) {
            Log::Info("<color=red>成就列表内已添加该项目</color>");
            return;
        }
    itemsLists.emplace_back(item);
}

// Reads the states left by the last refresh and does not ask the manager.
bool AchievementsSort::HasNewAchievement2Get() const {
    for (const Ref<AchieveItem>& r : itemsLists)
        if (const AchieveItem* i = r.get(); i && i->m_State == AchieveState::CanGet) return true;
    return false;
}

void AchievementsSort::RefreshAll() {
    for (const Ref<AchieveItem>& r : itemsLists)
        if (AchieveItem* i = r.get()) i->RefreshInfo();
}

void AchievementsSort::Sort() {
    std::vector<AchieveItem*> rows;
    for (const Ref<AchieveItem>& r : itemsLists)
        if (AchieveItem* i = r.get(); i && i->m_State != AchieveState::Null) rows.push_back(i);
    // Relies on the numeric order of AchieveState, so reordering that enum reorders the list. The
    // stable sort keeps rows of equal state in the order they were added.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AchieveItem* a, const AchieveItem* b) { return int(a->m_State) < int(b->m_State); });
    for (size_t place = 0; place < rows.size(); ++place) {
        AchieveItem* row = rows[place];
        Transform* t = row->transform();
        // Moving each row to the end in turn makes the child order match the sorted order.
        t->SetAsLastSibling();
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            Vector2 at = rt->anchoredPosition();
            // With the default top and spacing, places 0, 1 and 2 lie at y -10, -110 and -210.
            rt->SetAnchoredPosition({at.x, top - spacing * float(place)});
        }
        if (AchievementItemImageCtr* bg = row->background.get()) bg->Apply(int(place));
    }
}

void AchievementsSort::OnEnable() {
    // States must be fresh before they are sorted by.
    RefreshAll();
    Sort();
}

// ---------------------------------------------------------------- the two pages

void QuestsPageTabs::Start() {
    Ref<QuestsPageTabs> self(this);
    if (Button* b = tasksBtn.get()) b->onClick.AddListener([self] {
        if (QuestsPageTabs* t = self.get()) t->ShowTasks(true);
    });
    if (Button* b = achievementsBtn.get()) b->onClick.AddListener([self] {
        if (QuestsPageTabs* t = self.get()) t->ShowTasks(false);
    });
    // Passing the current value plays no sound, yet sets both pages and both switch colours to a
    // matching state.
    ShowTasks(tasks_);
}

void QuestsPageTabs::OnEnable() {
    // The routine waits a second before its first refresh, so the dot is set here at once.
    RefreshDot();
    StartCoroutine(EverySecond());
}

Routine QuestsPageTabs::EverySecond() {
    for (;;) {
        co_await WaitForSecondsRealtime{1.0f};
        RefreshDot();
    }
}

void QuestsPageTabs::ShowTasks(bool tasks) {
    // Must be tested before tasks_ is overwritten; tapping the page already open stays silent.
    if (tasks != tasks_) AudioManager::Instance()->Play(0);
    tasks_ = tasks;
    Show(tasksPage, tasks);
    Show(achievementsPage, !tasks);
    constexpr Color kOn{1, 0.82f, 0.3f, 1}, kOff{0.45f, 0.5f, 0.7f, 1};
    if (Image* i = tasksLook.get()) i->color = tasks ? kOn : kOff;
    if (Image* i = achievementsLook.get()) i->color = tasks ? kOff : kOn;
}

void QuestsPageTabs::RefreshDot() {
    AchievementMgr* mgr = AchievementMgr::Live();
    Show(achievementsDot, mgr && mgr->AnyClaimable());
}
