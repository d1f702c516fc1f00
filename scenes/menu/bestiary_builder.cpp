/*
 * Builds the bestiary's entrance on the chapter overview and its window on the canvas, then hands
 * the pieces to one TujianManager. AddBestiary lays out two views over the same area, one of
 * monster cards and one of comic buttons, and registers each card and comic button with the
 * manager in the order it makes them. Clicks on the entrance, tabs and close button go back to the
 * manager through a Ref that is checked at click time. The chapter overview must already exist,
 * because the entrance is parented to it.
 */
#include "scenes/menu/bestiary_builder.h"

#include <string>

#include "menu/game_ui_controller.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "quests/bestiary/tujian_manager.h"
#include "scenes/levelflow/flow_widgets.h"
#include "scenes/menu/menu_layout.h"

namespace qv::scenes {
namespace {

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Paint;
using flow::Rt;
using flow::SheetLabel;
using ComicType = QuestServices::ComicType;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kCard{0.22f, 0.25f, 0.40f, 1};
constexpr Color kShadow{0.05f, 0.05f, 0.10f, 1};
constexpr Color kTab{0.30f, 0.62f, 0.95f, 1};
constexpr Color kAttack{1.0f, 0.55f, 0.45f, 1};
constexpr Color kHealth{0.55f, 0.95f, 0.55f, 1};
constexpr Vector2 kCardSize{300, 230};
// Row pitch of the monster cards: a card is 230 high, so 240 leaves a gap of 10 between rows.
constexpr float kCardStep = 240;

// The monsters' view scrolls: two columns of cards.
Transform* CardList(Transform* view, int cards) {
    Paint(view->gameObject(), Color{1, 1, 1, 0}, {}, true);  // catches the drags between the cards
    // The mask clips the cards to the view but draws nothing itself.
    view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Rounds up to whole rows, so an odd last card still gets one: 5 cards give (5 + 1) / 2 = 3
    // rows and a height of 3 * 240 + 10 = 730. The content is then placed half its height below
    // the view's top, which lines up the two top edges.
    const float height = kCardStep * float((cards + 1) / 2) + 10;
    GameObject* content = Box("Cards", view, {0.5f, 1}, {0, -height / 2}, {640, height});
    scroll->content = Rt(content);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return content->transform();
}

// A level line of a card: its icon and the sheet's rating.
Text* Rating(const std::string& name, Transform* card, const char* icon, float y, Color color) {
    // The icon is centred at 130 and 30 wide, so it ends at 145; the 140 wide text centred at 220
    // starts at 150. The text stays empty here and is returned for the card's control to hold.
    Paint(Box(name + "Icon", card, {0, 1}, {130, y}, {30, 30}), Color::white(), icon, false)->preserveAspect = true;
    return Label(name, card, "", {0, 1}, {220, y}, {140, 30}, 18, color, TextAnchor::MiddleLeft);
}

}  // namespace

void AddBestiary(GameUIController& c, Transform* canvas) {
    GameObject* root = Fill("Bestiary", canvas);
    // The manager sits on the root, above the panel, so switching the panel off leaves the
    // manager's own object active.
    auto* mgr = root->AddComponent<TujianManager>();
    // The entrance gets no action yet; its listener is added at the end of this function, when the
    // window is complete. As a child of the chapter overview it shows and hides with it.
    Button* entry = flow::SheetButton("TujianEntry", c.chapter.ChapterOverview->transform(), {0, 1},
                                      {menu_layout::kBestiaryEntranceX, menu_layout::kEntranceRowY},
                                      menu_layout::kEntranceSize, Color{0.55f, 0.40f, 0.85f, 1}, "key_bestiary", 18, {});
    GameObject* point = Box("i_point", entry->transform(), {1, 1}, {-6, -6}, {26, 26});
    Paint(point, Color{0.9f, 0.2f, 0.2f, 1}, "ui_knob", false);
    mgr->i_point = point;
    mgr->b_animation = entry->transform();

    GameObject* panel = Fill("p_tujian", root->transform());
    // The dim layer fills the canvas and catches touches, so the menu behind an open bestiary
    // can't be pressed.
    Paint(panel, Color{0, 0, 0, 0.6f}, {}, true);
    GameObject* window = Box("TujianPanel", panel->transform(), kCentre, {0, 0}, {680, 1040});
    Paint(window, Color::white(), "ui_window_panel", true);
    mgr->p_tujian = panel;
    SheetLabel("Title", window->transform(), "key_bestiary", {0.5f, 1}, {0, -56}, {560, 70}, 38);
    // Handlers capture this Ref rather than the raw pointer, and do nothing when it no longer
    // yields a manager.
    Ref<TujianManager> self(mgr);
    Button* enemyTab = flow::SheetButton("toggle_enemy", window->transform(), {0.5f, 1}, {-130, -130}, {220, 64}, kTab,
                                         "key_monsters", 24, [self] {
                                             if (TujianManager* m = self.get()) m->switchToggle(0);
                                         });
    Button* comicTab = flow::SheetButton("toggle_comic", window->transform(), {0.5f, 1}, {130, -130}, {220, 64}, kTab,
                                         "key_comics", 24, [self] {
                                             if (TujianManager* m = self.get()) m->switchToggle(1);
                                         });
    // The captions are reached through the child name "Text" and used without a check, so that
    // name has to match what flow::SheetButton gives its label.
    mgr->t_toggle_enemy = enemyTab->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    mgr->t_toggle_comic = comicTab->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    mgr->c_isOn = Color{1, 0.85f, 0.3f, 1};
    flow::SheetButton("FollowUsBtn", window->transform(), {0.5f, 0}, {0, 65}, {260, 70}, Color{0.25f, 0.45f, 0.85f, 1},
                      "key_followUs", 24, [self] {
                          if (TujianManager* m = self.get()) m->GoToFacebook();
                      });
    flow::MakeButton("TujianClose", window->transform(), {1, 1}, {-40, -40}, {64, 64}, Color{0.85f, 0.35f, 0.3f, 1},
                     flow::kCrossSign, 32, [self] {
                         if (TujianManager* m = self.get()) m->click_closeTuijian(true);
                     });

    // The insets keep the view clear of its neighbours: the tabs end 162 below the window's top
    // against an inset of 180, and the follow button ends 100 above the bottom against 110. The
    // comic view uses the same insets, so the two views overlap exactly.
    GameObject* enemies = Fill("view_enemy", window->transform(), 20, 20, 180, 110);
    mgr->view_enemy = enemies;
    Transform* list = CardList(enemies->transform(), TujianManager::kEnemyLength);
    for (int id = 0; id < TujianManager::kEnemyLength; ++id) {
        // Even ids go left and odd ids right. For id 3, x is -160 + 320 = 160 and y is -240 - 120
        // = -360, the middle of the second row.
        Vector2 pos{-160.f + 320.f * float(id % 2), -float(id / 2) * kCardStep - kCardStep / 2};
        GameObject* g = Box("TujianCard" + std::to_string(id), list, {0.5f, 1}, pos, kCardSize);
        Paint(g, kCard, "ui_panel", false);
        auto* card = g->AddComponent<TujianControl>();
        card->id = id;
        GameObject* open = Fill("view_unlock", g->transform());
        Paint(Box("icon", open->transform(), {0, 1}, {60, -60}, {96, 96}), Color::white(), "Mob_" + std::to_string(id),
              false)
            ->preserveAspect = true;
        // The placeholder name and the real name share one place and size, so showing both at once
        // would print one over the other.
        card->defaultName = SheetLabel("defaultName", open->transform(), "key_unknownMonster", {0, 1}, {204, -34},
                                       {180, 44}, 22)
                                ->gameObject();
        card->t_name = Label("t_name", open->transform(), "", {0, 1}, {204, -34}, {180, 44}, 22, Color{1, 0.85f, 0.3f, 1});
        card->t_infor = Label("t_infor", open->transform(), "", {0.5f, 0}, {0, 60}, {284, 96}, 16, Color::white(),
                              TextAnchor::UpperLeft);
        // Long descriptions shrink from size 16 down to 10 to stay inside the card.
        card->t_infor->resizeTextForBestFit = true;
        card->t_infor->resizeTextMaxSize = 16;
        card->t_infor->resizeTextMinSize = 10;
        card->t_att_infor = Rating("t_att_infor", open->transform(), "ui_icon_damage", -78, kAttack);
        card->t_def_infor = Rating("t_def_infor", open->transform(), "ui_icon_hp", -112, kHealth);
        card->view_unlock = open;
        GameObject* shut = Fill("view_lock", g->transform());
        // The locked side uses the same monster sprite tinted nearly black, which leaves just a
        // silhouette.
        Paint(Box("icon", shut->transform(), kCentre, {0, 20}, {120, 120}), kShadow, "Mob_" + std::to_string(id), false)
            ->preserveAspect = true;
        Label("sign", shut->transform(), "?", kCentre, {0, -80}, {116, 44}, 32);
        card->view_lock = shut;
        // Cards are added in id order, so a card's index in this list equals its id.
        mgr->cards.push_back(card);
    }

    GameObject* comics = Fill("view_comic", window->transform(), 20, 20, 180, 110);
    mgr->view_comic = comics;
    // Each comic id takes two neighbouring buttons, one per ComicType, so n = 7 means id 3 with
    // type value 1. It lands in column 3 of row 1, at x = -240 + 480 = 240 and y = 320 - 125 =
    // 195.
    for (int n = 0; n < 2 * 12; ++n) {
        const int id = n / 2;
        const ComicType type = ComicType(n % 2);
        const std::string kind = type == ComicType::end ? "end" : "start";
        Vector2 pos{-240.f + 160.f * float(n % 4), 320.f - 125.f * float(n / 4)};
        // The handler needs no Ref because click_showComic is static; it receives the flat number
        // n, not the id and type apart.
        Button* b = flow::MakeButton("TujianComic" + std::to_string(n), comics->transform(), kCentre, pos, {150, 110},
                                     Color::white(), {}, 20, [n] { TujianManager::click_showComic(n); });
        auto* button = b->gameObject()->AddComponent<TujianComicControl>();
        button->id = id;
        button->cType = type;
        GameObject* open = Fill("obj_unlock", b->transform(), 4, 4, 4, 4);
        Paint(open, Color::white(), "comic/" + kind + "_" + std::to_string(id) + "_0", false);
        button->obj_unlock = open;
        GameObject* shut = Fill("obj_lock", b->transform(), 4, 4, 4, 4);
        Paint(shut, Color{0.35f, 0.35f, 0.40f, 1}, "comic/" + kind + "_" + std::to_string(id) + "_0", false);
        Label("sign", shut->transform(), "?", kCentre, {0, 0}, {60, 60}, 40);
        button->obj_lock = shut;
        mgr->comics.push_back(button);
    }
    entry->onClick.AddListener([self] {
        if (TujianManager* m = self.get()) m->click_showTujian();
    });
}

}  // namespace qv::scenes
