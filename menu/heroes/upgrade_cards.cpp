/*
 * Draws the upgrade cards of the hero on screen and carries out their upgrades. Card data is not
 * cached: each redraw asks UpgradeWindowInfoPack anew for the current hero and picks the entry of
 * this card's type. Redraws come from Start, re-enabling, the roster's SwitchRoles event,
 * ReInitAll and the upgrade button. Draw lays the locked, upgradable, maximum and coming-soon
 * looks over one another, so their order matters. Live cards are kept in a shared list, entered in
 * Awake and left in OnDestroy.
 */
#include "menu/widgets/red_point_pool_manager.h"
#include "menu/heroes/upgrade_cards.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "core/heroes/char_info_template.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "menu/game_ui_controller.h"
#include "menu/heroes/buy_stone_window_ctr.h"
#include "menu/heroes/hero_analytics.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/hero_texts.h"
#include "menu/menu_neighbours.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// The time a bubble stays at full size; growing and shrinking add 0.2 seconds each, so it is up
// for about 2.4 seconds.
constexpr float kBubbleSeconds = 2.0f;

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
void Show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
void Sound(int n) { AudioManager::Instance()->Play(n); }
}  // namespace

// ---------------------------------------------------------------- stars

void UpgradeStarCtr::Show(int n) {
    GameObject* bright = brightStar.get();
    if (!bright) return;
    Transform* t = bright->transform();
    // The :: is needed because the member Show hides the file's helper of that name. A level of 3
    // lights children 0, 1 and 2; zero or less lights none.
    for (int i = 0; i < t->childCount(); ++i) ::Show(t->GetChild(i)->gameObject(), n > 0 && i < n);
}

// Stars are counted from 1 here, so p = 3 punches child 2. A number outside the row is ignored.
void UpgradeStarCtr::Burst(int p) {
    GameObject* bright = brightStar.get();
    if (!bright || p < 1 || p > bright->transform()->childCount()) return;
    Transform* star = bright->transform()->GetChild(p - 1);
    Tween::Kill(star, true);
    Tween::PunchScale(star, Vector3{0.8f, 0.8f, 0}, 1.0f, 6);
}

// ---------------------------------------------------------------- the card

void PlayerAttributeContentCtr::Awake() {
    // The list holds plain pointers, so OnDestroy has to take the card out again, or ReInitAll
    // would call into a destroyed one.
    live_.push_back(this);
    if (!skillStarCtr) skillStarCtr = GetComponentInChildren<UpgradeStarCtr>(true);
    if (!rolesManager) rolesManager = RolesManager::Instance;
}

void PlayerAttributeContentCtr::OnDestroy() {
    std::erase(live_, this);
    // The listener is set in Start, so a card destroyed before that has nothing to remove.
    if (RolesManager* m = rolesManager.get(); m && switchListener_) m->SwitchRoles.RemoveListener(switchListener_);
}

void PlayerAttributeContentCtr::Start() {
    Ref<PlayerAttributeContentCtr> self(this);
    if (levelUpButton) levelUpButton->onClick.AddListener([self] {
        if (PlayerAttributeContentCtr* c = self.get()) c->OnUpgradeButton();
    });
    if (Button* add = starsAndUpgradeCost.addButton.get())
        add->onClick.AddListener([self] {
            PlayerAttributeContentCtr* c = self.get();
            if (!c) return;
            // A window assigned to the card takes precedence over the shared instance; with
            // neither, the tap does nothing.
            if (BuyStoneWindowCtr* w = c->stoneWindow ? c->stoneWindow.get() : BuyStoneWindowCtr::Instance.get())
                w->Open(int(c->m_CardType));
        });
    if (infoButton) infoButton->onClick.AddListener([self] {
        PlayerAttributeContentCtr* c = self.get();
        if (!c) return;
        switch (c->m_CardType) {
            case PlayerCardType::Ball: c->showDmgInfor(); break;
            case PlayerCardType::Defence: c->showHpInfor(); break;
            case PlayerCardType::PassiveSkill: c->showSkillTips(); break;
        }
    });
    if (RolesManager* m = rolesManager.get())
        switchListener_ = m->SwitchRoles.AddListener([self] {
            if (PlayerAttributeContentCtr* c = self.get()) c->ReInit();
        });
    Show(view_Infor, false);
    Draw();
    // Set last, so that an OnEnable before Start does not draw; later ones redraw to pick up what
    // changed while the card was off.
    afterInitialize = true;
}

void PlayerAttributeContentCtr::OnEnable() {
    if (afterInitialize) Draw();
}

// Killing the tween also drops the callback that would have hidden the bubble, so it is hidden
// here by hand; otherwise it would be back when the card is enabled again.
void PlayerAttributeContentCtr::OnDisable() {
    if (GameObject* v = view_Infor.get()) {
        Tween::Kill(v->transform());
        v->SetActive(false);
    }
}

int PlayerAttributeContentCtr::CurrentRoleID() const { return RolesManager::CurrentRoleID(); }

UpgradeCardInfo PlayerAttributeContentCtr::CardInfo() const {
    GameContext* gc = GameContext::Instance();
    if (!gc) return {};
    std::vector<UpgradeCardInfo> cards = UpgradeWindowInfoPack(*gc).GetUpgradeCard(CharID(CurrentRoleID()));
    // The card type is used as an index, so a list of another size gives a default card rather
    // than an access past its end.
    return cards.size() == size_t(kCardCount) ? cards[size_t(m_CardType)] : UpgradeCardInfo{};
}

// Without a roster, or without a card for the id, the hero counts as not locked.
bool PlayerAttributeContentCtr::IsLock() const {
    RoleCtr* card = rolesManager ? rolesManager->Role(CurrentRoleID()) : nullptr;
    return card && card->IsLocked();
}

bool PlayerAttributeContentCtr::IsEnoughCoin() const {
    GameContext* gc = GameContext::Instance();
    return gc && gc->userProfiles.gold >= CardInfo().goldCost;
}

bool PlayerAttributeContentCtr::IsEnoughStone() const {
    UpgradeCardInfo c = CardInfo();
    return c.stonePossessed >= c.stoneCost;
}

// A need of zero or less gives a full bar and avoids dividing by zero. Otherwise 3 of 10 gives
// 0.3, and 15 of 10 is cut from 1.5 to 1.
float PlayerAttributeContentCtr::StoneFill(int owned, int needed) {
    if (needed <= 0) return 1.0f;
    return std::clamp(float(owned) / float(needed), 0.0f, 1.0f);
}

void PlayerAttributeContentCtr::RefreshUpgradePanel() {
    Draw();
    if (GameUIController* menu = GameUIController::Instance.get()) menu->RefreshUserInfo();
}

void PlayerAttributeContentCtr::ReInit() { Draw(); }

void PlayerAttributeContentCtr::ReInitAll() {
    // Works on a copy, so a card entering or leaving the list during a redraw does not upset the
    // loop.
    std::vector<PlayerAttributeContentCtr*> cards = live_;
    for (PlayerAttributeContentCtr* c : cards) c->ReInit();
}

// Reports nothing while the hero page is on screen, even if an upgrade can be paid for.
bool PlayerAttributeContentCtr::HasNewUpgradeItem() {
    if (CharacterStage::OnScreen()) return false;
    GameContext* gc = GameContext::Instance();
    return gc && UpgradeWindowInfoPack(*gc).AnyAffordableUpgrade();
}

void PlayerAttributeContentCtr::Draw() {
    // The last card of the roster is the coming-soon one: with six cards that is id 5.
    const bool onComingSoon = rolesManager && CurrentRoleID() >= rolesManager->getRoleLength() - 1;
    UpgradeCardInfo info = CardInfo();
    if (ItemName) {
        static const char* const kTitles[] = {"SkillAttack", "SkillDefence", "key_specialEffect"};
        ItemName->text = HeroText(kTitles[int(m_CardType)]);
    }
    const bool locked = IsLock();
    // LockedLook hides the button's parent in both cases and UpgradableLook shows it again. That
    // is why the second call is skipped for a locked hero and must come after the first for an
    // unlocked one.
    LockedLook(locked);
    if (!locked) UpgradableLook(info.isEnable);
    const int hero = CurrentRoleID();
    // A hero without a picture in the list keeps the one drawn before.
    if (templateImage && hero >= 0 && size_t(hero) < SpritesSource.size()) {
        templateImage->sprite = SpritesSource[size_t(hero)];
    }
    if (neededCoin) neededCoin->text = PriceText(info.goldCost);
    if (currentProgress) currentProgress->text = std::to_string(info.stonePossessed) + "/" + std::to_string(info.stoneCost);
    if (fillAmount) fillAmount->fillAmount = StoneFill(info.stonePossessed, info.stoneCost);
    if (UpgradeStarCtr* stars = skillStarCtr.get()) stars->Show(info.level);
    if (skillLevel)
        skillLevel->text = onComingSoon ? std::string()
                                        : std::to_string(info.value) + (m_CardType == PlayerCardType::PassiveSkill ? "%" : "");
    // Has to follow UpgradableLook, which shows the progress bar whenever the card cannot be
    // upgraded; at the maximum level this hides it again. The coming-soon step comes later still,
    // because MaxLook(false) shows the cost group.
    MaxLook(info.isMax);
    if (onComingSoon) {
        // The card of heroes to come has nothing to show or to buy.
        Show(starsAndUpgradeCost.gameObject2, false);
        Show(progressGameObj, false);
        if (infoButton) Show(infoButton->gameObject(), false);
    } else if (infoButton) {
        Show(infoButton->gameObject(), true);
    }
}

void PlayerAttributeContentCtr::LockedLook(bool l) {
    if (Button* b = levelUpButton.get()) {
        Show(b->gameObject(), !l);
        b->interactable = !l;
        if (Image* img = b->GetComponent<Image>()) img->sprite = l ? NotlevelUp : levelUp;
    }
    if (Image* flag = upLevelImage.get()) flag->sprite = l ? upLevelFlag_Gray : upLevelFlag_Green;
    if (neededCoin) neededCoin->color = l ? kGrey : Color::white();
    if (levelUpButton && levelUpButton->transform()->parent())
        Show(levelUpButton->transform()->parent()->gameObject(), false);
}

// Button and progress bar take turns: an upgradable card shows the button, another one its stone
// progress. The parent is shown in both cases, except on the coming-soon card.
void PlayerAttributeContentCtr::UpgradableLook(bool u) {
    const bool onComingSoon = rolesManager && CurrentRoleID() >= rolesManager->getRoleLength() - 1;
    if (Button* b = levelUpButton.get()) {
        if (b->transform()->parent()) Show(b->transform()->parent()->gameObject(), !onComingSoon);
        Show(b->gameObject(), u);
        b->interactable = u;
        b->transition = u ? Transition::ColorTint : Transition::None;
        if (Image* img = b->GetComponent<Image>()) img->sprite = u ? levelUp : NotlevelUp;
    }
    Show(progressGameObj, !u);
    if (Image* flag = upLevelImage.get()) flag->sprite = u ? upLevelFlag_Green : upLevelFlag_Gray;
    if (neededCoin) neededCoin->color = u ? Color::white() : kGrey;
}

void PlayerAttributeContentCtr::MaxLook(bool m) {
    Show(MaxText, m);
    Show(starsAndUpgradeCost.gameObject2, !m);
    if (Button* b = levelUpButton.get()) {
        // Only ever switches the button off; making it usable is left to the looks applied before.
        if (m) b->interactable = false;
    }
    if (m) Show(progressGameObj, false);
}

// The step is moved out and the field cleared before the call, so it runs once, and a new step set
// from inside it is not wiped.
void PlayerAttributeContentCtr::RunTutorialStep() {
    if (!lastStepTutorial) return;
    auto step = std::move(lastStepTutorial);
    lastStepTutorial = nullptr;
    step();
}

// The tap is reported before any check, so refused taps count too. A locked hero ends here with a
// log line; an enabled card short of gold leads to the coin store; a successful upgrade returns
// after its effects. The rest, including an Upgrade that returns false, falls through to the
// refusal at the end.
void PlayerAttributeContentCtr::OnUpgradeButton() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    const int hero = CurrentRoleID();
    hero_analytics::UpgradeTapped(hero, int(m_CardType));
    if (IsLock()) {
        Log::Info("<color=purple>先解锁该角色</color>");
        return;
    }
    // Read before the upgrade, so info.level is still the old level and info.level + 1 is the star
    // just won: from level 2 the third star bursts.
    UpgradeCardInfo info = CardInfo();
    if (info.isEnable) {
        if (gc->userProfiles.gold < info.goldCost) {
            Log::Info("<color=purple>金币不足</color>");
            if (GameUIController* menu = GameUIController::Instance.get()) menu->GotoCoinStore();
            return;
        }
        if (UpgradeWindowInfoPack(*gc).Upgrade(CharID(hero), m_CardType)) {
            if (templateImage) {
                Transform* t = templateImage->transform();
                Tween::Kill(t, true);
                Tween::PunchScale(t, Vector3{0.25f, 0.25f, 0}, 0.5f, 6);
            }
            if (UpgradeStarCtr* stars = skillStarCtr.get()) stars->Burst(info.level + 1);
            RefreshUpgradePanel();
            RedPointPoolManager::Instance()->RemoveRedPointFromList(GameUIController::RED_POINT_CHARACTER);
            Sound(kUpgradedSound);
            QuestServices::Get().addDayTask(kUpgradeDayTask, 1);
            RunTutorialStep();
            return;
        }
    }
    if (!IsEnoughCoin()) Log::Info("<color=purple>金币不足</color>");
    // Read afresh from the current data, not from the info taken above.
    if (!IsEnoughStone()) {
        Log::Info("<color=purple>升级石不足</color>");
        GamePopOutTips::Instance()->CreatTip(kNoStonesTip);
    }
    Shake();
    Sound(kRefusedSound);
    RefreshUpgradePanel();
    // A tutorial step also goes on when stones are lacking; after any other refusal it stays
    // pending for a later tap.
    if (!IsEnoughStone()) RunTutorialStep();
}

void PlayerAttributeContentCtr::Shake() {
    Transform* t = transform();
    // Ends the previous shake first, so repeated refusals do not shift the card from its place.
    Tween::Kill(t, true);
    Tween::ShakePosition(t, 0.3f, 10);
}

// Shows text in the card's bubble, starting over if one is already up. Empty text and the
// coming-soon card are turned away before the sound plays.
void PlayerAttributeContentCtr::Bubble(const std::string& text) {
    GameObject* v = view_Infor.get();
    if (!v || text.empty()) return;
    if (rolesManager && CurrentRoleID() >= rolesManager->getRoleLength() - 1) return;
    Sound(kClickSound);
    if (t_Infor) t_Infor->text = text;
    Transform* t = v->transform();
    // The earlier sequence must go first, or its last callback would hide the new bubble too
    // early.
    Tween::Kill(t);
    v->SetActive(false);
    t->localScale = Vector3{0, 0, 1};
    v->SetActive(true);
    Ref<GameObject> view(v);
    // The sequence takes the bubble's transform as its target, which lets Tween::Kill find it both
    // here and in OnDisable.
    Tween::NewSequence()
        .Append(Tween::Scale(t, 1.0f, 0.2f).SetEase(Ease::OutBack))
        .AppendInterval(kBubbleSeconds)
        .Append(Tween::Scale(t, 0.0f, 0.2f))
        .AppendCallback([view] {
            if (GameObject* g = view.get()) g->SetActive(false);
        })
        .SetTarget(t);
}

// A hero id without a skill item gives an empty text, which Bubble ignores.
void PlayerAttributeContentCtr::showSkillTips() { Bubble(HeroText(HeroSkillItem(CurrentRoleID()))); }

void PlayerAttributeContentCtr::showHpInfor() {
    GameContext* gc = GameContext::Instance();
    CharInfoTemplate* t = gc ? gc->GetCharInfo(CharID(CurrentRoleID())) : nullptr;
    if (!t) return;
    std::string name = HeroText("SkillDefence"), out;
    // Writes one line per table row, with row 0 shown as level 1 and the row's own value, not a
    // running sum. The line break goes before each row but the first, so none is left at the end;
    // an empty table gives no bubble.
    for (size_t k = 0; k < t->hpUpgradeTable.size(); ++k)
        out += (k ? "\n" : "") + HeroText("key_lvShort", std::to_string(k + 1)) + " " + name + "+" +
               std::to_string(t->hpUpgradeTable[k].hp);
    Bubble(out);
}

// Built like showHpInfor, but from the damage values of the ball table.
void PlayerAttributeContentCtr::showDmgInfor() {
    GameContext* gc = GameContext::Instance();
    CharInfoTemplate* t = gc ? gc->GetCharInfo(CharID(CurrentRoleID())) : nullptr;
    if (!t) return;
    std::string name = HeroText("SkillAttack"), out;
    for (size_t k = 0; k < t->ballUpgradeTable.size(); ++k)
        out += (k ? "\n" : "") + HeroText("key_lvShort", std::to_string(k + 1)) + " " + name + "+" +
               std::to_string(t->ballUpgradeTable[k].damage);
    Bubble(out);
}
