#pragma once
// The bestiary: a card per monster kind (locked until met in battle) and a button per story
// comic (watched ones, and the opening always, replay over the menu). Monsters met since the
// last visit put a red point on the entrance.
#include <string>
#include <vector>

#include "core/contracts/quest_services.h"
#include "platform/engine/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace qv {
class GameObject;
class Text;
class Transform;
}  // namespace qv

class TujianControl : public qv::Component {
public:
    int id = 0;
    qv::Ref<qv::GameObject> view_unlock, view_lock;
    qv::Ref<qv::Text> t_name, t_infor, t_att_infor, t_def_infor;
    // The default card's line from the interface sheets, for a kind the monster sheet lacks.
    qv::Ref<qv::GameObject> defaultName;
    bool isUnlock = false;

    void Refresh();
};

class TujianComicControl : public qv::Component {
public:
    int id = 0;
    QuestServices::ComicType cType = QuestServices::ComicType::start;
    qv::Ref<qv::GameObject> obj_lock, obj_unlock;

    bool Unlocked() const;
    void init();
};

class TujianManager : public qv::Component {
public:
    static constexpr int kEnemyLength = 29;
    static std::string MetKey(int id) { return "enemyTipsShow" + std::to_string(id); }

    qv::Ref<qv::GameObject> p_tujian, view_enemy, view_comic, i_point;
    qv::Ref<qv::Transform> b_animation;  // the entrance, breathing while monsters wait to be seen
    qv::Ref<qv::Text> t_toggle_enemy, t_toggle_comic;
    qv::Color c_isOn = qv::Color::white(), c_isDis{0.6f, 0.6f, 0.65f, 1};
    std::vector<qv::Ref<TujianControl>> cards;
    std::vector<qv::Ref<TujianComicControl>> comics;

    void Start() override;
    void click_showTujian();
    void click_closeTuijian(bool isClick);
    void switchToggle(int id);
    // Comic button id = comic id * 2 + type: a replay.
    static void click_showComic(int id);
    void RefreshPoint();
    // The follow button: the game's page on the social network.
    void GoToFacebook();
    bool Attention() const { return breath_.IsActive(); }

private:
    bool backKeyPushed_ = false;
    qv::Tweener breath_;
};
