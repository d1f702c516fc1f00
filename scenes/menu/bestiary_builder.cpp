#include "scenes/menu/bestiary_builder.h"

#include <string>

#include "menu/game_ui_controller.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/bestiary/tujian_manager.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Paint;
using flow::SheetLabel;
using ComicType = QuestServices::ComicType;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kCard{0.22f, 0.25f, 0.40f, 1};
constexpr Color kShadow{0.05f, 0.05f, 0.10f, 1};
constexpr Color kTab{0.30f, 0.62f, 0.95f, 1};

}  // namespace

void AddBestiary(GameUIController& c, Transform* canvas) {
    GameObject* root = Fill("Bestiary", canvas);
    auto* mgr = root->AddComponent<TujianManager>();
    Button* entry = flow::SheetButton("TujianEntry", c.chapter.ChapterOverview->transform(), {0, 1}, {90, -115},
                                      {150, 60}, Color{0.55f, 0.40f, 0.85f, 1}, "key_bestiary", 18, {});
    GameObject* point = Box("i_point", entry->transform(), {1, 1}, {-6, -6}, {26, 26});
    Paint(point, Color{0.9f, 0.2f, 0.2f, 1}, "ui_knob", false);
    mgr->i_point = point;

    GameObject* panel = Fill("p_tujian", root->transform());
    Paint(panel, Color{0, 0, 0, 0.6f}, {}, true);
    GameObject* window = Box("TujianPanel", panel->transform(), kCentre, {0, 0}, {680, 1040});
    Paint(window, Color::white(), "ui_window_panel", true);
    mgr->p_tujian = panel;
    SheetLabel("Title", window->transform(), "key_bestiary", {0.5f, 1}, {0, -56}, {560, 70}, 38);
    Ref<TujianManager> self(mgr);
    flow::SheetButton("toggle_enemy", window->transform(), {0.5f, 1}, {-130, -130}, {220, 64}, kTab, "key_monsters", 24,
                      [self] {
                          if (TujianManager* m = self.get()) m->switchToggle(0);
                      });
    flow::SheetButton("toggle_comic", window->transform(), {0.5f, 1}, {130, -130}, {220, 64}, kTab, "key_comics", 24,
                      [self] {
                          if (TujianManager* m = self.get()) m->switchToggle(1);
                      });
    flow::MakeButton("TujianClose", window->transform(), {1, 1}, {-40, -40}, {64, 64}, Color{0.85f, 0.35f, 0.3f, 1},
                     flow::kCrossSign, 32, [self] {
                         if (TujianManager* m = self.get()) m->click_closeTuijian(true);
                     });

    GameObject* enemies = Fill("view_enemy", window->transform(), 20, 20, 180, 30);
    mgr->view_enemy = enemies;
    for (int id = 0; id < TujianManager::kEnemyLength; ++id) {
        Vector2 pos{-256.f + 128.f * float(id % 5), 350.f - 140.f * float(id / 5)};
        GameObject* g = Box("TujianCard" + std::to_string(id), enemies->transform(), kCentre, pos, {120, 132});
        Paint(g, kCard, "ui_panel", false);
        auto* card = g->AddComponent<TujianControl>();
        card->id = id;
        GameObject* open = Fill("view_unlock", g->transform());
        Paint(Box("icon", open->transform(), kCentre, {0, 14}, {84, 84}), Color::white(), "Mob_" + std::to_string(id), false)
            ->preserveAspect = true;
        card->defaultName =
            SheetLabel("defaultName", open->transform(), "key_unknownMonster", kCentre, {0, -46}, {116, 36}, 16)->gameObject();
        card->t_name = Label("t_name", open->transform(), "", kCentre, {0, -46}, {116, 36}, 16);
        card->view_unlock = open;
        GameObject* shut = Fill("view_lock", g->transform());
        Paint(Box("icon", shut->transform(), kCentre, {0, 14}, {84, 84}), kShadow, "Mob_" + std::to_string(id), false)
            ->preserveAspect = true;
        Label("sign", shut->transform(), "?", kCentre, {0, -46}, {116, 36}, 24);
        card->view_lock = shut;
        mgr->cards.push_back(card);
    }

    GameObject* comics = Fill("view_comic", window->transform(), 20, 20, 180, 30);
    mgr->view_comic = comics;
    for (int n = 0; n < 2 * 12; ++n) {
        const int id = n / 2;
        const ComicType type = ComicType(n % 2);
        const std::string kind = type == ComicType::end ? "end" : "start";
        Vector2 pos{-240.f + 160.f * float(n % 4), 340.f - 130.f * float(n / 4)};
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
