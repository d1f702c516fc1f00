/*
 * Drives the hero page: a roster of cards paged with arrows, one button group that acts on the
 * card in view, and a pop-up for a newly bought hero. Two ids are kept apart: currentRoleID is the
 * card in view, and CurrentSelectedID is the hero chosen to play, stored in the preferences. Cards
 * read their lock state from the game context, and the button group takes its look from the card's
 * buttonState. A purchase refreshes the card and opens the pop-up, which can jump back to that
 * hero. The last roster slot is shown without buttons.
 */
#include "menu/heroes/hero_roster.h"

#include "menu/widgets/text_color_gradient.h"

#include <algorithm>

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/heroes/hero_profile.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "menu/game_ui_controller.h"
#include "menu/heroes/hero_purchase.h"
#include "menu/heroes/hero_skill_page.h"
#include "menu/heroes/hero_texts.h"
#include "menu/heroes/upgrade_cards.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr int kDiamondPrice = 1, kSubscriptionPrice = 2;  // UnlockChar::priceType (0 is gold)

void Show(const Ref<GameObject>& g, bool on) {
    // Objects already in the wanted state are left alone, so repeated refreshes do not toggle
    // them.
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
void Show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
void Sound(int n) { AudioManager::Instance()->Play(n); }
void Tip(int n) { GamePopOutTips::Instance()->CreatTip(n); }
// Pushes a close action that is dropped once owner is gone.
void PushBack(std::function<void()> action, const Object* owner) {
    EscapeKeyCtr::Instance()->AddDirections(std::move(action), owner);
}
}  // namespace

// ---------------------------------------------------------------- card

std::optional<UnlockChar> RoleCtr::M_Unlockchar() const {
    GameContext* gc = GameContext::Instance();
    // An empty result stands for no context as well as for no unlock record.
    return gc ? gc->SwitchUnlockChar(Id()) : std::nullopt;
}

bool RoleCtr::IsLocked() const {
    // Cards without this flag count as owned and are never looked up. For the others a missing
    // record counts as locked, so a hero is not given away when the context is absent.
    if (!IsFireOrLigting) return false;
    std::optional<UnlockChar> u = M_Unlockchar();
    return !(u && u->isUnlocked);
}

void RoleCtr::Start() { Init(); }

void RoleCtr::RefereshRole() {
    Init();
    // The card's own Init does not touch the shared button group. The manager's Init follows it to
    // redraw the buttons for the card in view.
    if (RolesManager* m = RolesManager::Instance.get()) m->Init();
}

void RoleCtr::Init() {
    if (IsFireOrLigting) {
        std::optional<UnlockChar> u = M_Unlockchar();
        bool lockedNow = !(u && u->isUnlocked);
        Show(ActivedRole, true);
        Show(blackShadow, lockedNow);
        Show(UnlockConditions, lockedNow);
        // The price and the subscription offer exclude each other, and with no record neither is
        // shown.
        Show(priceGroup, lockedNow && u && u->priceType != kSubscriptionPrice);
        Show(VipBuy, lockedNow && u && u->priceType == kSubscriptionPrice);
        if (u && unlockRoleDiamondCost) unlockRoleDiamondCost->text = PriceText(u->price);
        if (u && i_priceIcon) {
            i_priceIcon->sprite = u->priceType == kDiamondPrice ? spx_gems : spx_coin;
        }
        // Black multiplies the picture down to a silhouette, while white leaves its own colours.
        Color tint = lockedNow ? Color{0, 0, 0, 1} : Color::white();
        for (const Ref<Image>& g : {spine_hero, spine_ball})
            if (g) g->color = tint;
        // The tips read the same unlock record, so they are redrawn along with the card.
        if (LockTipsCtr* tips = UnlockConditions ? UnlockConditions->GetComponent<LockTipsCtr>() : nullptr) tips->Refresh();
        if (TextColorGradient* g = nameGradient.get()) g->locked = lockedNow;
    }
    SetButtonState();
}

void RoleCtr::SetButtonState() {
    // A lock outranks the stored choice: a locked card shows the buy button even when its id is
    // the selected one.
    int chosen = RolesManager::CurrentSelectedID();
    if (IsFireOrLigting)
        buttonState = IsLocked() ? ButtonState::unlockNow : Id() == chosen ? ButtonState::selected : ButtonState::choose;
    else
        buttonState = chosen == Id() ? ButtonState::selected : ButtonState::choose;
}

void RoleCtr::SetActive(bool onScreen) {
    // Only the first child is switched, so the card object itself stays active and can be
    // refreshed while out of view.
    if (transform()->childCount() > 0) Show(transform()->GetChild(0)->gameObject(), onScreen);
}

void RoleCtr::DoSelect() {
    RolesManager::CurrentSelectedID(Id());
    buttonState = ButtonState::selected;
}

// ---------------------------------------------------------------- lock tips

void LockTipsCtr::Start() { Refresh(); }

void LockTipsCtr::Refresh() {
    RoleCtr* card = roleCtr.get();
    if (!card) return;
    std::optional<UnlockChar> u = card->M_Unlockchar();
    if (!u) return;
    Show(check1Obj, u->levelCheck);
    // A negative curLevel is shown as 0, so -1 towards level 20 ends in "0/20".
    if (textLevel)
        textLevel->text = HeroText("key_unlockLevels") + " " + std::to_string(std::max(u->curLevel, 0)) + "/" +
                          std::to_string(u->level);
}

// ---------------------------------------------------------------- button group

void RoleButtonCtr::Start() {
    Ref<RoleButtonCtr> self(this);
    if (select) select->onClick.AddListener([self] {
        if (RoleButtonCtr* b = self.get()) b->OnSelect();
    });
    if (Buy) Buy->onClick.AddListener([self] {
        if (RoleButtonCtr* b = self.get()) b->OnBuy();
    });
    if (locked) locked->onClick.AddListener([self] {
        if (RoleButtonCtr* b = self.get()) b->OnLocked();
    });
}

int RoleButtonCtr::NeedPrice() const {
    // 0 comes back when there is no manager, card or record, as well as for a price of 0.
    RoleCtr* card = rolesManager ? rolesManager->Current() : nullptr;
    std::optional<UnlockChar> u = card ? card->M_Unlockchar() : std::nullopt;
    return u ? u->price : 0;
}

int RoleButtonCtr::NeedPriceType() const {
    RoleCtr* card = rolesManager ? rolesManager->Current() : nullptr;
    std::optional<UnlockChar> u = card ? card->M_Unlockchar() : std::nullopt;
    return u ? u->priceType : 0;
}

void RoleButtonCtr::SetButtonAppearance(RoleCtr::ButtonState state) {
    using S = RoleCtr::ButtonState;
    // At most one of the four shows. dontShow matches none of them, which clears the whole group.
    Show(selected, state == S::selected);
    if (select) Show(select->gameObject(), state == S::choose);
    if (Buy) Show(Buy->gameObject(), state == S::unlockNow);
    if (locked) Show(locked->gameObject(), state == S::locked);
}

void RoleButtonCtr::OnSelect() {
    RolesManager* m = rolesManager.get();
    RoleCtr* card = m ? m->Current() : nullptr;
    // The lock is checked again at the tap, so the button's look alone does not decide whether a
    // hero can be chosen.
    if (!card || card->IsLocked()) return;
    Sound(kChosenSound);
    if (card->spine_hero) {
        Transform* t = card->spine_hero->transform();
        // A punch still running is finished first, so the scale is back at rest; otherwise quick
        // taps would start each punch from a stretched size.
        Tween::Kill(t, true);
        Tween::PunchScale(t, Vector3{0.12f, 0.12f, 0}, 0.4f);
    }
    const int id = card->Id();
    if (id == HAN_BING) Log::Info("点击选择寒冰");
    SetButtonAppearance(RoleCtr::ButtonState::selected);
    // The loop stops before the last slot, which has no buttons. Locked cards keep their state, so
    // choosing one hero does not turn another's buy button into a select button.
    for (int i = 0; i + 1 < m->getRoleLength(); ++i)
        if (RoleCtr* r = m->Role(i); r && !r->IsLocked())
            r->buttonState = i == id ? RoleCtr::ButtonState::selected : RoleCtr::ButtonState::choose;
    // Stored after the cards' states are set, since nothing in the loop reads the stored choice.
    RolesManager::CurrentSelectedID(id);
    if (GameContext* gc = GameContext::Instance()) gc->SelectChar(CharID(id));
}

void RoleButtonCtr::OnBuy() {
    RolesManager* m = rolesManager.get();
    RoleCtr* card = m ? m->Current() : nullptr;
    GameContext* gc = GameContext::Instance();
    if (!card || !gc) return;
    const int id = card->Id();
    if (id == JU_FENG) Log::Info("点击购买暴风");
    if (id == HAN_BING) Log::Info("点击购买寒冰");
    Sound(kClickSound);
    // The refusals return from inside the switch, so the code after it runs for a completed sale
    // only.
    switch (BuyHero(*gc, id)) {
        case UnlockResult::NotEnoughGold: Tip(kNoGoldTip); return;
        case UnlockResult::NotEnoughDiamonds: return;  // the diamond store is open
        case UnlockResult::ComesWithSubscription:
            // The hero comes with the subscription, whose window this game does not have yet.
            Log::Warning("hero " + std::to_string(id) + " comes with the subscription: no subscription window");
            Tip(kLockedTip);
            return;
        case UnlockResult::AlreadyUnlocked:
        // The card offered something the records do not agree with, so it is redrawn from them.
        case UnlockResult::NoSuchHero: card->RefereshRole(); return;
        case UnlockResult::Unlocked: break;
    }
    if (id == HAN_BING) Log::Info("FinishBuyIceChar");
    // The order runs from the balance to the card and the attribute panels, with the pop-up last,
    // so the page behind it is already up to date.
    if (GameUIController* menu = GameUIController::Instance.get()) menu->RefreshUserInfo();
    card->RefereshRole();
    PlayerAttributeContentCtr::ReInitAll();
    if (GetNewRolePanel* pop = newRolePanel.get()) pop->DisplayNewRole(id);
}

void RoleButtonCtr::OnLocked() {
    Sound(kRefusedSound);
    Tip(kLockedTip);
    Transform* t = transform();
    // Ending the old shake first returns the group to its resting place; the new shake would
    // otherwise take a displaced position as its centre.
    Tween::Kill(t, true);
    Tween::ShakePosition(t, 0.3f, 12);
}

// ---------------------------------------------------------------- roster

int RolesManager::CurrentSelectedID() { return PlayerPrefs::GetInt(LAST_SELECT_ROLE_ID, 0); }

void RolesManager::CurrentSelectedID(int id) {
    // The choice goes both to the running game's static and to the preferences, from which the
    // getter reads it.
    GameContext::RecentlyUsedRole = id;
    PlayerPrefs::SetInt(LAST_SELECT_ROLE_ID, id);
}

RoleCtr* RolesManager::Role(int id) const {
    // Ids outside the roster give null, so callers can pass a neighbour's index and test the
    // result.
    return id >= 0 && id < getRoleLength() ? Roles[size_t(id)].get() : nullptr;
}

void RolesManager::Awake() {
    Instance = this;
    // The stored index is clamped to the roster: 7 with five cards becomes 4. The inner max keeps
    // the upper bound at 0 for an empty roster, because std::clamp needs low <= high.
    GameContext* gc = GameContext::Instance();
    // The hero last selected is shown first.
    currentRoleID = gc ? std::clamp(gc->userProfiles.curBullet, 0, std::max(getRoleLength() - 1, 0)) : 0;
}

void RolesManager::OnDestroy() {
    // A manager that has since taken over Instance is left in place.
    if (Instance.get() == this) Instance.reset();
}

void RolesManager::Start() {
    ArrowVisibility();
    Ref<RolesManager> self(this);
    if (Left) Left->onClick.AddListener([self] {
        if (RolesManager* m = self.get()) m->OnLeft();
    });
    if (Right) Right->onClick.AddListener([self] {
        if (RolesManager* m = self.get()) m->OnRight();
    });
    // Draws the first card without raising SwitchRoles, as no switch has happened yet.
    Init();
    if (PassiveSkillTextCtr* p = passiveText.get()) p->ShowText(currentRoleID);
}

void RolesManager::ArrowVisibility() {
    // The arrows disappear at the ends of the roster; with a single card neither is shown.
    if (Left) Show(Left->gameObject(), currentRoleID > 0);
    if (Right) Show(Right->gameObject(), currentRoleID < getRoleLength() - 1);
}

void RolesManager::ShowCard(int id, bool raiseSwitch) {
    // The new id is stored before anything is drawn or raised, so SwitchRoles listeners that ask
    // for the current card get the new one. Ids past either end stay on the end card: a step left
    // from 0 remains at 0.
    currentRoleID = std::clamp(id, 0, std::max(getRoleLength() - 1, 0));
    ArrowVisibility();
    SetRoleActive(currentRoleID);
    // An arrow step announces itself through the event. A jump raises none, so the attribute
    // panels are rebuilt directly.
    if (raiseSwitch) SwitchRoles.Invoke();
    else PlayerAttributeContentCtr::ReInitAll();
    SetCurRoleButton(currentRoleID);
    if (PassiveSkillTextCtr* p = passiveText.get()) p->ShowText(currentRoleID);
}

void RolesManager::OnLeft() {
    AudioManager::Instance()->Play(kArrowSound);
    ShowCard(currentRoleID - 1, true);
}

void RolesManager::OnRight() {
    AudioManager::Instance()->Play(kArrowSound);
    ShowCard(currentRoleID + 1, true);
}

void RolesManager::Jump2Role(int id) {
    // The cards are redrawn first because a jump can follow a purchase, and the card reached must
    // no longer look locked.
    for (const Ref<RoleCtr>& r : Roles)
        if (r) r->Init();
    ShowCard(id, false);
}

// Redraws which card is in view and its buttons, without rereading the other cards; RefreshCards
// does both.
void RolesManager::Referesh() { Init(); }

void RolesManager::RefreshCards() {
    for (int i = 0; i < getRoleLength(); ++i)
        if (RoleCtr* r = Role(i)) r->Init();
    Init();
}

void RolesManager::Init() {
    SetRoleActive(currentRoleID);
    SetCurRoleButton(currentRoleID);
}

void RolesManager::SetRoleActive(int c) {
    // Cards other than c are hidden in the same pass, so no two remain in view together. Empty
    // slots are skipped.
    for (int i = 0; i < getRoleLength(); ++i)
        if (RoleCtr* r = Role(i)) r->SetActive(i == c);
}

void RolesManager::SetCurRoleButton(int id) {
    RoleButtonCtr* b = buttons.get();
    RoleCtr* card = Role(id);
    if (!b || !card) return;
    // The state is worked out afresh, since the choice or the lock may have changed while another
    // card was in view.
    card->SetButtonState();
    // The last slot gets dontShow whatever its own state says.
    b->SetButtonAppearance(id == getRoleLength() - 1 ? RoleCtr::ButtonState::dontShow : card->buttonState);
}

// ---------------------------------------------------------------- new-hero pop-up

void GetNewRolePanel::Start() {
    Ref<GetNewRolePanel> self(this);
    if (btn) btn->onClick.AddListener([self] {
        if (GetNewRolePanel* p = self.get()) p->Close();
    });
    if (go2Use) go2Use->onClick.AddListener([self] {
        if (GetNewRolePanel* p = self.get()) p->GoAndUse();
    });
}

bool GetNewRolePanel::Shown() const { return body && body->activeInHierarchy(); }

void GetNewRolePanel::DisplayNewRole(int id) {
    // Kept for GoAndUse, which runs later from a button tap.
    newRoleID = id;
    // Pictures are indexed by hero id. An id without a picture leaves them all hidden, and the
    // pop-up still opens.
    for (size_t i = 0; i < rolePictures.size(); ++i) ::Show(rolePictures[i], int(i) == id);
    ::Show(body, true);
    Sound(kShowSound);
    Ref<GetNewRolePanel> self(this);
    // The back key calls Hide and not Close: its entry has already left the stack, and Close would
    // pop the one beneath.
    PushBack([self] {
        if (GetNewRolePanel* p = self.get()) p->Hide();
    }, this);
}

void GetNewRolePanel::Hide() {
    ::Show(body, false);
    for (const Ref<GameObject>& g : rolePictures) ::Show(g, false);
    // Raised here so that listeners hear of the closing whether it came from the back key, the
    // close button or the go button.
    GetNewRole.Invoke();
}

void GetNewRolePanel::Close() {
    // A tap that arrives after hiding is dropped; otherwise PopOut would remove another screen's
    // back action.
    if (!Shown()) return;
    Sound(0);
    EscapeKeyCtr::Instance()->PopOut();
    Hide();
}

void GetNewRolePanel::GoAndUse() {
    if (!Shown()) return;
    // Copied before Hide, whose event runs listeners that could change newRoleID by showing
    // another hero.
    const int id = newRoleID;
    if (id == HUO_YAN) Log::Info("跳转到火焰");
    if (id == LEI_DIAN) Log::Info("跳转到雷电");
    // The pop-up's own entry is removed before the page changes, while it is still the one this
    // pop-up pushed.
    EscapeKeyCtr::Instance()->PopOut();
    Hide();
    if (GameUIController* menu = GameUIController::Instance.get()) menu->GotoCharacterStage();
    // Without a registered roster the page still changes, but no card is jumped to.
    if (RolesManager* m = RolesManager::Instance.get()) m->Jump2Role(id);
}
