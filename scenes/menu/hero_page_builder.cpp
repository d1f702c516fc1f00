/*
 * Builds the widget tree of the hero page in code and hands the controllers on it pointers to the
 * widgets they drive. BuildHeroPage runs the section builders in dependency order: the roster
 * comes first, because the button group and upgrade cards keep a pointer to it, and the stone
 * window precedes the cards that open it. Widgets that share a spot are told apart only by being
 * switched on or off, mostly by their controllers. Sibling order decides what covers what, so the
 * pop-up layers must end up last.
 */
#include "scenes/menu/hero_page_builder.h"

#include <string>

#include "core/heroes/hero_profile.h"
#include "core/texts/static_text_language_selector.h"
#include "menu/heroes/buy_stone_window_ctr.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/hero_skill_page.h"
#include "menu/heroes/hero_texts.h"
#include "menu/heroes/upgrade_cards.h"
#include "menu/widgets/text_color_gradient.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"
#include "scenes/menu/menu_shared_widgets.h"

namespace qv::scenes {
namespace {

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Node;
using flow::Rt;

// Anchors are fractions of the parent's rectangle, with {0, 0} at the bottom left and {1, 1} at
// the top right. Positions are offsets from the anchor, so under kTop a more negative y lies
// further down the page.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kCardColor{0.20f, 0.24f, 0.40f, 0.95f};
constexpr Color kDim{0, 0, 0, 0.6f};
// Indexed by hero id. HeroCard appends the entry to "shots/", so hero 1 gets the picture
// "shots/fire"; the order has to follow the ids.
const char* const kElements[kHeroCount] = {"arcane", "fire", "lightning", "ice", "storm"};

// Passes false as the last argument of Paint, so the picture takes no touches and can lie on a
// button without getting in its way. MakeButton and Overlay pass true for the opposite effect.
Image* Picture(GameObject* g, const std::string& sprite, Color c = Color::white()) {
    return flow::Paint(g, c, sprite, false);
}

// A label whose text is a sheet item in the current language.
Text* SheetLabel(const std::string& name, Transform* parent, const std::string& item, Vector2 anchor, Vector2 pos,
                 Vector2 size, int fontSize, Color color = kInk, TextAnchor align = TextAnchor::MiddleCenter) {
    // The label starts empty; its text comes from the selector added below, which is given only
    // the item's name. Use plain Label for texts a controller writes, so the two don't compete for
    // the same text.
    Text* t = Label(name, parent, "", anchor, pos, size, fontSize, color, align);
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

// Without a caption item no "Text" child is made, which leaves room for callers that put an icon
// or a price label on the button. A caption gets the button's full size as its box.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& sprite, const std::string& captionItem = {}, int fontSize = 28) {
    GameObject* g = Box(name, parent, anchor, pos, size);
    flow::Paint(g, Color::white(), sprite, true);
    Button* b = g->AddComponent<Button>();
    if (!captionItem.empty()) SheetLabel("Text", g->transform(), captionItem, kCentre, {0, 0}, size, fontSize);
    return b;
}

// Hangs on the window's top right corner, so it stays there whatever size the panel has. Each one
// is named "CloseBtn"; the new-hero and stone windows rename theirs afterwards.
Button* CloseButton(Transform* window) {
    Button* b = MakeButton("CloseBtn", window, {1, 1}, {-36, -36}, {60, 60}, "ui_button_red");
    Picture(Box("icon", b->transform(), kCentre, {0, 0}, {36, 36}), "ui_icon_close");
    return b;
}

// A full-page layer that dims what is under it and catches its touches.
GameObject* Overlay(const std::string& name, Transform* page) {
    GameObject* g = Fill(name, page);
    flow::Paint(g, kDim, {}, true);
    // Layers start hidden. A controller that must work while its layer is hidden therefore belongs
    // on another, active object, which is how the pop-ups and skill buttons below are arranged.
    g->SetActive(false);
    return g;
}

// ---------------------------------------------------------------- roster

RoleCtr* HeroCard(Transform* carousel, int id, RolesManager& roster) {
    // The id equal to kHeroCount is not a hero but the closing "coming soon" card. It gets only
    // the body, a picture and a caption, and returns before any lookup by hero id; kElements, for
    // one, has no entry for it.
    const bool soon = id == kHeroCount;
    GameObject* card = Box(soon ? "RoleCommingSoon" : std::string("Role_") + HeroKey(id), carousel, kCentre, {0, 0},
                           {400, 330});
    RoleCtr* role = card->AddComponent<RoleCtr>();
    role->m_RoleID = RoleCtr::RoleID(id);
    // True for ids 1 to 4. The flag also decides below whether the card gets its lock, price, VIP
    // and condition widgets.
    role->IsFireOrLigting = id >= 1 && id <= 4;
    // Both currency icons are stored on the role so the price icon, built as a coin, can be
    // changed to a diamond later.
    role->spx_coin = "ui_icon_coin";
    role->spx_gems = "ui_icon_diamond";
    GameObject* body = Fill("Body", card->transform());
    flow::Paint(body, kCardColor, "ui_panel", false);
    if (soon) {
        Picture(Box("Soon", body->transform(), kCentre, {0, 20}, {200, 200}), "ui_hero_soon");
        SheetLabel("ComingSoon", body->transform(), "key_comingSoon", kCentre, {0, -125}, {380, 50}, 26);
        return role;
    }
    role->nameGradient = GoldLettering(SheetLabel("Name", body->transform(), HeroNameItem(id), kTop, {0, -32}, {380, 44}, 32));
    GameObject* figure = Box("ActivedRole", body->transform(), kCentre, {0, 10}, {210, 210});
    role->ActivedRole = figure;
    role->spine_hero = Picture(Fill("Hero", figure->transform()), std::string("Spine_hero_") + HeroKey(id));
    role->spine_ball = Picture(Box("Ball", figure->transform(), {1, 0}, {10, 30}, {64, 64}),
                               std::string("shots/") + kElements[id]);
    // Hero 0 stops here, so its blackShadow, priceGroup, i_priceIcon, unlockRoleDiamondCost,
    // VipBuy and UnlockConditions are not assigned by this builder. Code that walks over the cards
    // has to allow for that, and for the even barer last card.
    if (!role->IsFireOrLigting) return role;
    GameObject* shadow = Box("blackShadow", body->transform(), kCentre, {0, 10}, {72, 72});
    Picture(shadow, "ui_icon_lock");
    role->blackShadow = shadow;
    GameObject* price = Box("Price", body->transform(), {0.5f, 0}, {0, 34}, {220, 48});
    role->priceGroup = price;
    role->i_priceIcon = Picture(Box("Icon", price->transform(), {0, 0.5f}, {26, 0}, {44, 44}), "ui_icon_coin");
    role->unlockRoleDiamondCost =
        Label("unlockRoleDiamondCost", price->transform(), "", kCentre, {24, 0}, {170, 48}, 32, kInk, TextAnchor::MiddleLeft);
    GameObject* vip = Box("VipBuy", body->transform(), {0.5f, 0}, {0, 34}, {320, 48});
    Picture(Box("Badge", vip->transform(), {0, 0.5f}, {48, 0}, {96, 48}), "ui_vip_badge");
    SheetLabel("Text", vip->transform(), "key_vipHero", kCentre, {48, 0}, {220, 48}, 24, kInk, TextAnchor::MiddleLeft);
    // The VIP line has the same anchor and offset as the price group, and both are left active
    // here. They overlap unless one of them is switched off.
    role->VipBuy = vip;
    GameObject* tips = Box("UnlockConditions", body->transform(), {0.5f, 0}, {0, 80}, {360, 36});
    LockTipsCtr* lock = tips->AddComponent<LockTipsCtr>();
    // Card and lock tips refer to each other: the tips read their hero through roleCtr, and the
    // role reaches the tips object through UnlockConditions.
    lock->roleCtr = role;
    lock->check1Obj = Box("check1Obj", tips->transform(), {0, 0.5f}, {30, 0}, {32, 32});
    Picture(lock->check1Obj.get(), "ui_icon_tick");
    lock->textLevel = Label("textLevel", tips->transform(), "", kCentre, {20, 0}, {300, 36}, 22);
    role->UnlockConditions = tips;
    return role;
}

// Returns the roster with its cards and arrows in place; its buttons and passiveText links are
// filled later, by BuildButtons and BuildHeroPage.
RolesManager* BuildRoster(Transform* page) {
    GameObject* holder = Box("RolesManager", page, kTop, {0, -265}, {720, 330});
    RolesManager* roster = holder->AddComponent<RolesManager>();
    GameObject* carousel = Box("Roles", holder->transform(), kCentre, {0, 0}, {400, 330});
    // The loop includes kHeroCount, so Roles holds one entry more than there are heroes. An
    // entry's index equals its hero id, and the last one is the "coming soon" card. All cards are
    // created at the same centre position, one on top of the other.
    for (int id = 0; id <= kHeroCount; ++id) roster->Roles.push_back(HeroCard(carousel->transform(), id, *roster));
    roster->Left = MakeButton("RoleLeft", holder->transform(), kCentre, {-290, 0}, {90, 90}, "ui_arrow_left");
    roster->Right = MakeButton("RoleRight", holder->transform(), kCentre, {290, 0}, {90, 90}, "ui_arrow_right");
    return roster;
}

// Needs a finished roster, since it links both ways: the group keeps rolesManager and the roster
// gets buttons. The select, buy and locked buttons and the selected mark are alternatives for one
// spot.
RoleButtonCtr* BuildButtons(Transform* page, RolesManager* roster) {
    GameObject* group = Box("RoleButtons", page, kTop, {0, -470}, {300, 70});
    RoleButtonCtr* b = group->AddComponent<RoleButtonCtr>();
    b->rolesManager = roster;
    b->select = MakeButton("RoleSelectBtn", group->transform(), kCentre, {0, 0}, {280, 70}, "ui_button_green", "key_select", 30);
    GameObject* mark = Fill("RoleSelected", group->transform());
    Picture(Box("Tick", mark->transform(), {0, 0.5f}, {40, 0}, {44, 44}), "ui_icon_tick");
    SheetLabel("Text", mark->transform(), "key_selected", kCentre, {20, 0}, {220, 70}, 30);
    b->selected = mark;
    b->Buy = MakeButton("RoleBuyBtn", group->transform(), kCentre, {0, 0}, {280, 70}, "ui_button_yellow", "key_buy", 30);
    b->locked = MakeButton("RoleLockedBtn", group->transform(), kCentre, {0, 0}, {280, 70}, "ui_button_disabled",
                           "key_locked", 30);
    // Only the locked button is switched off at build time; select, buy and the selected mark
    // start active and overlap until the controller picks one.
    b->locked->gameObject()->SetActive(false);
    roster->buttons = b;
    return b;
}

PassiveSkillTextCtr* BuildPassiveText(Transform* page) {
    GameObject* g = Box("PassiveSkillText", page, kTop, {0, -545}, {660, 64});
    PassiveSkillTextCtr* p = g->AddComponent<PassiveSkillTextCtr>();
    // One label per hero, all in the same place, so only one can be readable at a time. The
    // component gets no pointers to them, which leaves the child order (equal to the hero id) and
    // the names as the link between label and hero.
    for (int id = 0; id < kHeroCount; ++id) SheetLabel(std::string("Passive_") + HeroKey(id), g->transform(), HeroSkillItem(id), kCentre, {0, 0}, {660, 64}, 21);
    return p;
}

// ---------------------------------------------------------------- upgrade cards

void BuildCard(Transform* page, int index, RolesManager* roster, BuyStoneWindowCtr* stones) {
    // These tables and the PlayerCardType cast below share one index: 0 is the ball's damage, 1 is
    // HP, 2 is the effect. Reordering one table alone would give a card the wrong icon or stone,
    // and an index above 2 would read past their ends.
    static const char* const kNames[] = {"Ball", "HP", "Effect"};
    static const char* const kIcons[] = {"ui_icon_damage", "ui_icon_hp", ""};
    static const char* const kStones[] = {"ui_icon_stone_damage", "ui_icon_stone_hp", "ui_icon_stone_effect"};
    // Indexed by hero id in the same order as kElements, for instance 3 is "ice" there and
    // "fx/Fx_Frozen" here.
    static const char* const kEffects[kHeroCount] = {"fx/spell_arcane", "fx/Fx_Burning", "fx/Fx_LightningStrike",
                                                     "fx/Fx_Frozen", "fx/Fx_Storm"};
    const std::string n = kNames[index];
    // The cards stand 230 apart and are 220 wide, so index 0, 1 and 2 give x = -230, 0 and 230
    // with a gap of 10 between neighbours.
    GameObject* card = Box("UpgradeCard_" + n, page, kTop, {-230.f + 230.f * float(index), -720}, {220, 270});
    flow::Paint(card, kCardColor, "ui_panel", false);
    PlayerAttributeContentCtr* c = card->AddComponent<PlayerAttributeContentCtr>();
    c->m_CardType = PlayerCardType(index);
    c->rolesManager = roster;
    c->stoneWindow = stones;
    // SpritesSource gets one entry per hero on every card, so it can be indexed by hero id without
    // asking for the card type. The damage and HP cards repeat one icon; the effect card has a
    // different picture for each hero.
    for (int hero = 0; hero < kHeroCount; ++hero)
        c->SpritesSource.push_back(index == 2 ? kEffects[hero] : kIcons[index]);
    c->ItemName = Label("ItemName", card->transform(), "", kTop, {0, -24}, {210, 36}, 24);
    c->infoButton = MakeButton("UpgradeInfo_" + n, card->transform(), kTop, {0, -78}, {72, 72}, "ui_disc");
    // Each card starts with the damage icon, whatever its type; the right picture has to be set
    // from SpritesSource.
    c->templateImage = Picture(Box("Picture", c->infoButton->transform(), kCentre, {0, 0}, {60, 60}), kIcons[0]);
    c->skillLevel = Label("skillLevel", card->transform(), "", kTop, {0, -136}, {210, 40}, 34);
    // Five empty stars with the lit ones over them.
    GameObject* stars = Box("Stars", card->transform(), kTop, {0, -172}, {170, 30});
    // The empty row is created before the lit one because later siblings draw on top; swapped, the
    // empty stars would cover the lit ones.
    GameObject* empty = Fill("Empty", stars->transform());
    GameObject* lit = Fill("brightStar", stars->transform());
    for (int s = 0; s < kMaxCardLevel; ++s) {
        // Stars are 34 apart starting at -68: s = 0 gives -68, s = 2 gives 0 and s = 4 gives 68.
        // The row is centred for five stars, so another kMaxCardLevel needs another starting
        // offset.
        Vector2 at{-68.f + 34.f * float(s), 0};
        Picture(Box("Star" + std::to_string(s + 1), empty->transform(), kCentre, at, {30, 30}), "ui_icon_star_empty");
        Picture(Box("Star" + std::to_string(s + 1), lit->transform(), kCentre, at, {30, 30}), "ui_icon_star");
    }
    UpgradeStarCtr* starCtr = stars->AddComponent<UpgradeStarCtr>();
    // The star controller gets only the parent of the lit stars, so their child order, left to
    // right, has to stay the level order.
    starCtr->brightStar = lit;
    c->skillStarCtr = starCtr;
    GameObject* cost = Box("Cost", card->transform(), kTop, {0, -204}, {200, 30});
    Picture(Box("Coin", cost->transform(), kCentre, {-50, 0}, {30, 30}), "ui_icon_coin");
    c->neededCoin = Label("neededCoin", cost->transform(), "", kCentre, {30, 0}, {120, 30}, 24, kInk, TextAnchor::MiddleLeft);
    c->starsAndUpgradeCost.gameObject2 = cost;
    // Overlaps the cost row above it, so the two are meant to be shown in turn, not together.
    c->MaxText = SheetLabel("MaxText", card->transform(), "key_maxLevel", kTop, {0, -218}, {210, 40}, 26,
                            Color{1, 0.85f, 0.3f, 1})->gameObject();
    // The stone bar, with the button that asks for more stones, and the upgrade button share
    // the bottom row: one of them shows.
    GameObject* bar = Box("StoneBar", card->transform(), {0.5f, 0}, {-14, 26}, {170, 30});
    flow::Paint(bar, Color::white(), "ui_progress_bg", false);
    GameObject* fill = Node("Fill", bar->transform());
    Rt(fill)->Stretch();
    Image* fillImage = Picture(fill, "ui_progress_fill", Color{0.55f, 0.45f, 0.95f, 1});
    // Progress is shown by the image's fill amount and not by its width, which is why the
    // rectangle can stretch over the whole bar once and stay so.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    Picture(Box("Stone", bar->transform(), {0, 0.5f}, {4, 0}, {34, 34}), kStones[index]);
    c->fillAmount = fillImage;
    c->currentProgress = Label("currentProgress", bar->transform(), "", kCentre, {10, 0}, {130, 30}, 20);
    c->starsAndUpgradeCost.addButton =
        MakeButton("MoreStones_" + n, bar->transform(), {1, 0.5f}, {24, 0}, {40, 40}, "ui_button_green");
    Picture(Box("Plus", c->starsAndUpgradeCost.addButton->transform(), kCentre, {0, 0}, {26, 26}), "ui_icon_plus");
    // Hiding this object hides the fill, stone icon, progress text and plus button together, as
    // they are all its children.
    c->progressGameObj = bar;
    GameObject* row = Box("UpgradeRow", card->transform(), {0.5f, 0}, {0, 28}, {190, 50});
    c->levelUpButton = MakeButton("UpgradeBtn_" + n, row->transform(), kCentre, {0, 0}, {190, 50}, "ui_button_green",
                                  "key_upgrade", 24);
    // Sprite names for the upgrade button's two states; the flag on it has a matching pair, a plus
    // for green and a lock for gray.
    c->levelUp = "ui_button_green";
    c->NotlevelUp = "ui_button_disabled";
    c->upLevelImage = Picture(Box("Flag", c->levelUpButton->transform(), {0, 0.5f}, {4, 14}, {24, 24}), "ui_icon_plus");
    c->upLevelFlag_Green = "ui_icon_plus";
    c->upLevelFlag_Gray = "ui_icon_lock";
    // The information bubble over the card.
    GameObject* bubble = Box("Infor", card->transform(), kTop, {0, 110}, {300, 190});
    // The bubble takes no touches, so it doesn't block what it covers. Unlike the Overlay windows
    // it is left active here.
    flow::Paint(bubble, Color{0.08f, 0.09f, 0.16f, 0.96f}, "ui_panel", false);
    c->t_Infor = Label("t_Infor", bubble->transform(), "", kCentre, {0, 0}, {280, 175}, 20);
    c->view_Infor = bubble;
}

// ---------------------------------------------------------------- skills

void SkillButton(Transform* page, Transform* windows, PlayerPositiveSkillCtr::SkillType type, float x) {
    // Any type other than Overload is built as the spell button.
    const bool super = type == PlayerPositiveSkillCtr::SkillType::Overload;
    const std::string n = super ? "Overload" : "Spell";
    GameObject* g = Box("Skill_" + n, page, kTop, {x, -925}, {330, 110});
    PlayerPositiveSkillCtr* s = g->AddComponent<PlayerPositiveSkillCtr>();
    s->m_SkillType = type;
    s->skillButton = MakeButton("SkillBtn_" + n, g->transform(), {0, 0.5f}, {55, 0}, {100, 100}, "ui_button_blue");
    // The button's own background image, painted by MakeButton, is kept so that its frame can be
    // changed.
    s->frame = s->skillButton->GetComponent<Image>();
    // Order matters: index 0 is the disabled frame and index 1 the usable one. The items list
    // below has the same two slots, but with the same icon in both.
    s->frames = {Sprite("ui_button_disabled"), Sprite("ui_button_blue")};
    const char* icon = super ? "ui_icon_super" : "ui_icon_spell";
    s->item = Picture(Box("Icon", s->skillButton->transform(), kCentre, {0, 0}, {70, 70}), icon);
    s->items = {Sprite(icon), Sprite(icon)};
    s->lockImage = Box("Lock", s->skillButton->transform(), {1, 0}, {-14, 14}, {40, 40});
    Picture(s->lockImage.get(), "ui_icon_lock");
    s->redPoint = Box("RedPoint", s->skillButton->transform(), {1, 1}, {-8, -8}, {28, 28});
    Picture(s->redPoint.get(), "ui_red_dot");
    SheetLabel("Name", g->transform(), super ? "key_superShot" : "key_spell", {0, 0.5f}, {215, 20}, {210, 40}, 26, kInk,
               TextAnchor::MiddleLeft);
    // A plain label that starts empty, for the controller to fill; the long description in the
    // window is a fixed sheet text instead.
    s->desc = Label("desc", g->transform(), "", {0, 0.5f}, {215, -22}, {210, 40}, 19, Color{1, 1, 1, 0.8f},
                    TextAnchor::MiddleLeft);
    // The description window.
    GameObject* window = Overlay("SkillWindow_" + n, windows);
    // The window hangs under the shared windows layer and not under the skill's own 330 by 110
    // box, so its dimming covers the full page and it can be raised above the cards.
    GameObject* body = Box("Body", window->transform(), kCentre, {0, 0}, {560, 360});
    flow::Paint(body, Color::white(), "ui_window_panel", true);
    Picture(Box("Icon", body->transform(), kTop, {0, -70}, {90, 90}), icon);
    SheetLabel("Title", body->transform(), super ? "key_superShot" : "key_spell", kTop, {0, -140}, {480, 50}, 34);
    SheetLabel("Desc", body->transform(), super ? "key_superShotDesc" : "key_spellDesc", kTop, {0, -240}, {480, 140}, 24);
    s->closeButton = CloseButton(body->transform());
    s->upGradeSkillWindow = window;
}

// ---------------------------------------------------------------- pop-ups

GetNewRolePanel* BuildNewHeroPopUp(Transform* page) {
    // The holder stays active and carries the component, while only its child "Body" is shown and
    // hidden. The holder has no image of its own, so it catches no touches while the pop-up is
    // closed.
    GameObject* holder = Node("GetNewRole", page);
    Rt(holder)->Stretch();
    GetNewRolePanel* pop = holder->AddComponent<GetNewRolePanel>();
    GameObject* layer = Overlay("Body", holder->transform());
    pop->body = layer;
    GameObject* panel = Box("Panel", layer->transform(), kCentre, {0, 0}, {520, 560});
    flow::Paint(panel, Color::white(), "ui_window_panel", true);
    SheetLabel("Title", panel->transform(), "key_newHero", kTop, {0, -55}, {460, 60}, 40, Color{1, 0.85f, 0.3f, 1});
    // Hero 0 has no picture here. The null entry keeps the index equal to the hero id, so hero 1
    // is found at index 1; readers must check for null before using an entry.
    pop->rolePictures.push_back(nullptr);
    for (int id = 1; id < kHeroCount; ++id) {
        GameObject* pic = Box(std::string("NewRole_") + HeroKey(id), panel->transform(), kCentre, {0, 20}, {460, 320});
        Picture(Box("Glow", pic->transform(), kCentre, {0, 20}, {300, 300}), "ui_glow");
        Picture(Box("Hero", pic->transform(), kCentre, {0, 20}, {240, 240}), std::string("Spine_hero_") + HeroKey(id));
        SheetLabel("Name", pic->transform(), HeroNameItem(id), {0.5f, 0}, {0, -10}, {440, 44}, 32);
        // All pictures share one place and start hidden, so the one for the new hero must be
        // switched on and the previous one off.
        pic->SetActive(false);
        pop->rolePictures.push_back(pic);
    }
    pop->btn = CloseButton(panel->transform());
    // Replaces the name shared by all close buttons, so this one can be told apart by name.
    pop->btn->gameObject()->name = "GetNewRoleCloseBtn";
    pop->go2Use = MakeButton("GetNewRoleUseBtn", panel->transform(), {0.5f, 0}, {0, 70}, {280, 76}, "ui_button_green",
                             "key_useNow", 30);
    return pop;
}

// Uses the same arrangement as the new-hero pop-up: an active holder with the component and a
// hidden layer, "objs", inside it.
BuyStoneWindowCtr* BuildStoneWindow(Transform* page) {
    GameObject* holder = Node("BuyStoneWindow", page);
    Rt(holder)->Stretch();
    BuyStoneWindowCtr* w = holder->AddComponent<BuyStoneWindowCtr>();
    GameObject* layer = Overlay("objs", holder->transform());
    w->objs = layer;
    GameObject* panel = Box("contents", layer->transform(), kCentre, {0, 0}, {560, 560});
    flow::Paint(panel, Color::white(), "ui_window_panel", true);
    w->contents = panel;
    SheetLabel("Title", panel->transform(), "key_getStones", kTop, {0, -55}, {460, 56}, 34);
    // Both tables follow the card order of BuildCard (damage, HP, effect), so a card's index also
    // selects its stone here.
    static const char* const kStones[] = {"ui_icon_stone_damage", "ui_icon_stone_hp", "ui_icon_stone_effect"};
    static const char* const kNames[] = {"key_stoneDamage", "key_stoneHp", "key_stoneEffect"};
    for (int k = 0; k < 3; ++k) {
        GameObject* pic = Box("Stone" + std::to_string(k), panel->transform(), kTop, {0, -160}, {120, 120});
        Picture(pic, kStones[k]);
        // The three pictures lie on one spot and so do the three names. All start active, so the
        // window must leave only the pair for the wanted stone switched on.
        w->stonePictures[size_t(k)] = pic;
        w->stoneNames[size_t(k)] = SheetLabel("StoneName" + std::to_string(k), panel->transform(), kNames[k], kTop,
                                              {0, -245}, {460, 44}, 28)->gameObject();
    }
    GameObject* offer = Box("BuyGroup", panel->transform(), kTop, {0, -330}, {300, 80});
    w->buy = MakeButton("BuyStonesBtn", offer->transform(), kCentre, {0, 0}, {300, 80}, "ui_button_yellow");
    Picture(Box("Diamond", w->buy->transform(), kCentre, {-50, 0}, {48, 48}), "ui_icon_diamond");
    w->price = Label("price", w->buy->transform(), "", kCentre, {30, 0}, {140, 70}, 34, kInk, TextAnchor::MiddleLeft);
    w->buyGroup = offer;
    w->watchAD = MakeButton("WatchAdStonesBtn", panel->transform(), kTop, {0, -430}, {300, 80}, "ui_button_yellow",
                            "key_watchAd", 28);
    // The same image the button is drawn with, kept so its sprite can alternate between the yellow
    // and gray names stored below.
    w->watchADIma = w->watchAD->GetComponent<Image>();
    w->yellowWatchAD = "ui_button_yellow";
    w->grayWatchAD = "ui_button_disabled";
    GameObject* count = Box("countTime", panel->transform(), kTop, {0, -500}, {460, 40});
    w->time = Label("time", count->transform(), "", kCentre, {0, 0}, {460, 40}, 22);
    w->countTime = count;
    w->closeButton = CloseButton(panel->transform());
    w->closeButton->gameObject()->name = "BuyStoneCloseBtn";
    return w;
}

}  // namespace

// Expects an empty page object and should run once for it, since each call adds a new set of
// widgets and components.
void BuildHeroPage(GameObject* page) {
    Transform* t = page->transform();
    page->AddComponent<CharacterStage>();
    RolesManager* roster = BuildRoster(t);
    RoleButtonCtr* buttons = BuildButtons(t, roster);
    roster->passiveText = BuildPassiveText(t);
    // The windows go last so they cover the page.
    GameObject* windows = Fill("HeroWindows", t);
    // Built before the cards because each of them stores a pointer to it. This places it below
    // them in sibling order, which is put right at the end.
    BuyStoneWindowCtr* stones = BuildStoneWindow(t);
    for (int card = 0; card < kCardCount; ++card) BuildCard(t, card, roster, stones);
    SkillButton(t, windows->transform(), PlayerPositiveSkillCtr::SkillType::Overload, -170);
    SkillButton(t, windows->transform(), PlayerPositiveSkillCtr::SkillType::Spell, 190);
    // The cards and skill buttons were added after these two layers and would draw over them and
    // take their touches. Moving the skill windows last and then the stone window puts both above
    // the page, with the stone window on top.
    windows->transform()->SetAsLastSibling();
    stones->transform()->SetAsLastSibling();
    // Created after the reordering, so it becomes the last child and covers everything, the stone
    // window included. Built earlier, it would also need to be moved to the end.
    buttons->newRolePanel = BuildNewHeroPopUp(t);
}

}  // namespace qv::scenes
