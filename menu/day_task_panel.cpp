/*
 * Shows the six daily tasks, the three chests and the points bar, and acts on taps. UpdateUI reads
 * everything again from DayTaskManager at start, on enable, every second and after a claim, so the
 * panel keeps no copy of the day. A task in state 1 can be claimed, one in state 2 is done, and a
 * tap on one in state 0 leads to the screen where it is worked on.
 */
#include "menu/day_task_panel.h"

#include <algorithm>

#include "core/sounds/audio_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "menu/game_ui_controller.h"
#include "menu/heroes/hero_texts.h"
#include "menu/widgets/awards_for_player.h"
#include "menu/widgets/player_get_asset_display.h"
#include "platform/engine/game_object.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quests/day_task_manager.h"

using namespace qv;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
void SetItem(const Ref<StaticTextLanguageSelector>& s, const char* item) {
    StaticTextLanguageSelector* sel = s.get();
    // An unchanged name returns early, so the redraw each second does not set the same text up
    // again.
    if (!sel || sel->languagePackageMemberName == item) return;
    sel->languagePackageMemberName = item;
    sel->Init();
}
}  // namespace

void DayTaskPanel::Start() {
    Ref<DayTaskPanel> self(this);
    for (int i = 0; i < 6; ++i)
        if (Button* b = rows[size_t(i)].button.get()) b->onClick.AddListener([self, i] {
            if (DayTaskPanel* p = self.get()) p->OnRow(i);
        });
    for (int c = 0; c < 3; ++c)
        if (Button* b = chests[size_t(c)].button.get()) b->onClick.AddListener([self, c] {
            if (DayTaskPanel* p = self.get()) p->OnChest(c);
        });
    UpdateUI();
}

void DayTaskPanel::OnEnable() {
    DayTaskManager::isShowPoint = false;
    GameAnalytics::Get().DesignEvent("Main_task");
    UpdateUI();
    StartCoroutine(EverySecond());
}

Routine DayTaskPanel::EverySecond() {
    for (;;) {
        co_await WaitForSecondsRealtime{1.0f};
        UpdateUI();
    }
}

void DayTaskPanel::UpdateUI() {
    // The menu is open: today's entry counts, also on a day that began while it stayed open.
    DayTaskManager::setDayTask(0, 1);
    // Both calls come before the day is read, so this same pass already draws today's entry and
    // any chest it opens up.
    DayTaskManager::UnlockChests();
    const DayTaskBean& day = DayTaskManager::Today();
    for (int i = 0; i < 6; ++i) {
        Row& r = rows[size_t(i)];
        const TaskBean& t = day.taskBeanList[size_t(i)];
        const int need = DayTaskManager::NeedOf(i);
        // Progress is capped for display: 7 towards a need of 5 reads "5/5".
        if (Text* p = r.progress.get()) p->text = std::to_string(std::min(t.progress, need)) + "/" + std::to_string(need);
        Show(r.done, t.getTaskState == 2);
        Show(r.going, t.getTaskState != 2);
        if (Image* img = r.buttonImage.get()) img->sprite = t.getTaskState == 1 ? "ui_button_green" : "ui_button_disabled";
        SetItem(r.buttonLabel, t.getTaskState == 1 ? "key_get" : "key_goTo");
    }
    const int points = day.getTaskProgress();
    for (int c = 0; c < 3; ++c) {
        Chest& ch = chests[size_t(c)];
        const int st = DayTaskManager::ChestState(c);
        Show(ch.label, st != 0);
        SetItem(ch.labelText, st == 2 ? "key_yilingqu" : "key_kelingqu");
        if (Image* img = ch.picture.get()) img->sprite = st == 2 ? "ui_chest_open" : "ui_chest_closed";
        // Only a claimed chest stops taking taps. One in state 0 has no label but stays tappable,
        // and OnChest answers it with the click sound.
        if (Button* b = ch.button.get()) b->interactable = st != 2;
        Show(markers[size_t(c)], points >= DayTaskManager::kChestPoints[c]);
    }
    // The bar is full at 30 points: 15 fill half of it, and more than 30 are capped.
    if (Image* b = bar.get()) b->fillAmount = std::min(1.0f, float(points) / 30.0f);
    if (Text* a = activity.get()) {
        std::string text = HeroText("key_dangqianhuoyue");
        // Replaces every '~' in the text. Searching from the start again still ends, because the
        // inserted number contains no '~'.
        for (size_t at = text.find('~'); at != std::string::npos; at = text.find('~'))
            text.replace(at, 1, std::to_string(points));
        a->text = text;
    }
}

void DayTaskPanel::OnRow(int id) {
    // Read at the tap, not taken from the last redraw, which may be up to a second old.
    const int state = DayTaskManager::Today().taskBeanList[size_t(id)].getTaskState;
    if (state == 1) {
        AudioManager::Instance()->Play(kClickSound);
        DayTaskManager::ClaimTask(id);
        UpdateUI();
        return;
    }
    if (state != 0) return;
    GameUIController* menu = GameUIController::Instance.get();
    if (!menu) return;
    // Task 0 needs no destination, since UpdateUI records it as soon as the panel is drawn.
    switch (id) {
        case 1: menu->gotoGemShop(); break;
        case 2: menu->gotoStamina(); break;
        case 4: menu->gotoUpgrade(); break;
        case 3:
        case 5: menu->gotoBattle(); break;
        default: break;
    }
}

void DayTaskPanel::OnChest(int chest) {
    AwardsForPlayer awards;
    // ClaimChest decides and fills awards; a refused tap changes nothing on the panel.
    if (!DayTaskManager::ClaimChest(chest, &awards)) {
        AudioManager::Instance()->Play(kClickSound);
        return;
    }
    UpdateUI();
    AudioManager::Instance()->Play(kChestSound);
    if (PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find()) {
        popUp->SetTextDisplay(PlayerGetAssetDisplay::kDailyChest)->SetActive()->SetAwardsContent(awards)->SetContentsImageInfo();
        // The user info is refreshed when the pop-up is tapped; without a pop-up it is refreshed
        // at once.
        popUp->FullScreenClick().AddListener([] {
            if (GameUIController* m = GameUIController::Instance.get()) m->RefreshUserInfo();
        });
    } else if (GameUIController* m = GameUIController::Instance.get()) {
        m->RefreshUserInfo();
    }
}
