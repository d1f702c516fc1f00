/*
 * Runs the bestiary window and the signs that draw the player to it. Per-monster preferences carry
 * the shared state: 0 is unmet, 1 is met but not yet seen here, 2 is seen. Any 1 lights the point
 * and sets the entrance breathing; opening the window turns every 1 into 2, then refreshes the
 * point, the cards and the comic buttons, in that order. The back key closes the window through
 * click_closeTuijian.
 */
#include "quests/bestiary/tujian_manager.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/language_id_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"
#include "quests/comics/comic_mgr.h"
#include "store/services/facebook_utils.h"

using namespace qv;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
void ClickSound() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(0);
}
// Turns a backslash followed by n in sheet text into a real line break. The search resumes after
// the replaced character, so several breaks in one text are all handled.
std::string WithLineBreaks(std::string s) {
    for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}
}  // namespace

void TujianControl::Refresh() {
    isUnlock = PlayerPrefs::GetInt(TujianManager::MetKey(id), 0) > 0;
    Show(view_unlock, isUnlock);
    Show(view_lock, !isUnlock);
    if (!isUnlock) return;
    std::optional<NewEnemyData> row = QuestServices::Get().getTujianData(id, int(LanguageIDRecord::LanguageID));
    Show(defaultName, !row);
    for (const Ref<Text>& t : {t_name, t_infor, t_att_infor, t_def_infor})
        if (Text* label = t.get()) label->gameObject()->SetActive(bool(row));
    if (!row) {
        // No row for the kind: the default card, its picture and the sheet's general line.
        Log::Warning("bestiary: no row for monster " + std::to_string(id) + "; its default card is shown");
        return;
    }
    if (Text* t = t_name.get()) t->text = row->Item();
    if (Text* t = t_infor.get()) t->text = WithLineBreaks(row->Desc());
    if (Text* t = t_att_infor.get()) t->text = row->Attlevel();
    if (Text* t = t_def_infor.get()) t->text = row->Hplevel();
}

bool TujianComicControl::Unlocked() const { return ComicMgr::IsOpening(id, cType) || ComicMgr::Watched(id, cType); }

void TujianComicControl::init() {
    Show(obj_unlock, Unlocked());
    Show(obj_lock, !Unlocked());
}

void TujianManager::Start() {
    Show(p_tujian, false);
    switchToggle(0);
    RefreshPoint();
}

void TujianManager::RefreshPoint() {
    bool any = false;
    for (int i = 0; i < kEnemyLength && !any; ++i) any = PlayerPrefs::GetInt(MetKey(i), 0) == 1;
    Show(i_point, any);
    Transform* entrance = b_animation.get();
    if (!entrance) return;
    // The activity test keeps repeated calls from stacking tweens on one transform.
    if (any && !breath_.IsActive()) {
        breath_ = Tween::Scale(entrance, 1.1f, 0.5f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    } else if (!any && breath_.IsActive()) {
        breath_.Kill();
        // A killed tween can leave the scale anywhere between 1 and 1.1, so it is put back by
        // hand.
        entrance->localScale = {1, 1, 1};
    }
}

void TujianManager::GoToFacebook() {
    ClickSound();
    if (FacebookUtils::IsFacebookLoggedIn()) FacebookUtils::FollowUsInFacebook();
    else FacebookUtils::LoginFacebook();
    GameAnalytics::Get().DesignEvent("Main_followus");
}

// An id other than 0 or 1 hides both views, leaving the tab colours as they were and playing no
// sound.
void TujianManager::switchToggle(int id) {
    Show(view_enemy, id == 0);
    Show(view_comic, id == 1);
    if (id == 0 || id == 1) {
        if (Text* t = t_toggle_enemy.get()) t->color = id == 0 ? c_isOn : c_isDis;
        if (Text* t = t_toggle_comic.get()) t->color = id == 1 ? c_isOn : c_isDis;
    }
    if (id == 0 || id == 1) ClickSound();
    for (auto& c : comics)
        if (TujianComicControl* b = c.get()) b->init();
}

void TujianManager::click_showTujian() {
    ClickSound();
    if (GameObject* p = p_tujian.get()) {
        // A window closed by an animation comes back at its full size, upright.
        p->transform()->localScale = {1, 1, 1};
        p->transform()->localRotation = {};
    }
    Show(p_tujian, true);
    // Must run before RefreshPoint, which lights the point on any 1. The cards stay unlocked,
    // since their Refresh accepts every value above 0.
    for (int i = 0; i < kEnemyLength; ++i)
        if (PlayerPrefs::GetInt(MetKey(i), 0) == 1) PlayerPrefs::SetInt(MetKey(i), 2);
    RefreshPoint();
    for (auto& c : cards)
        if (TujianControl* t = c.get()) t->Refresh();
    for (auto& c : comics)
        if (TujianComicControl* b = c.get()) b->init();
    // The flag keeps one back-key entry per opening. The handler holds a Ref and checks it, as the
    // manager may be gone by then, and clears the flag first so that click_closeTuijian skips
    // RemoveDirections.
    if (!backKeyPushed_) {
        Ref<TujianManager> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (TujianManager* m = self.get()) {
                m->backKeyPushed_ = false;
                m->click_closeTuijian(false);
            }
        }, this);
        backKeyPushed_ = true;
    }
    GameAnalytics::Get().DesignEvent("Main_illustration");
}

void TujianManager::click_closeTuijian(bool isClick) {
    if (backKeyPushed_) {
        EscapeKeyCtr::Instance()->RemoveDirections(this);
        backKeyPushed_ = false;
    }
    ClickSound();
    Show(p_tujian, false);
}

// Button 5 gives comic 2, type 1.
void TujianManager::click_showComic(int id) {
    QuestServices::Get().showComic(id / 2, QuestServices::ComicType(id % 2), true);
}
