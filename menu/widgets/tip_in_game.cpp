/*
 * Awake binds the references and puts the moving part at its start, so Start can chain the rest:
 * the slide's completion starts the delayed fade, and the fade's completion destroys the toast.
 * The callbacks hold Refs to the object and its canvas group and test them before use, since
 * either may be gone by then.
 */
#include "menu/widgets/tip_in_game.h"

#include "menu/widgets/own_refs.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/canvas_group.h"

using namespace qv;

void TipInGame::Awake() {
    widgets::Rebind(text, this);
    widgets::Rebind(_gameObject, this);
    widgets::Rebind(_cg, this);
    widgets::Rebind(startPos, this);
    widgets::Rebind(endPos, this);
    GameObject* moving = _gameObject.get();
    if (moving && startPos) moving->transform()->SetPosition(startPos->position());
}

void TipInGame::Start() {
    GameObject* moving = _gameObject.get();
    Ref<GameObject> self(gameObject());
    Ref<CanvasGroup> group = _cg;
    if (!moving || !endPos) {
        // With nothing to slide, the toast still goes after 0.4 + 0.5 + 0.5 = 1.4 seconds at the
        // default duration, as long as the full motion takes.
        Destroy(gameObject(), duration + kStay + kFade);
        return;
    }
    Tween::Move(moving->transform(), endPos->position(), duration).SetEase(Ease::OutCubic).OnComplete([self, group] {
        GameObject* toast = self.get();
        if (!toast) return;
        CanvasGroup* cg = group.get();
        if (!cg) {
            Destroy(toast, kStay + kFade);
            return;
        }
        Tween::ToFloat([group] { return group ? group->alpha : 0.f; },
                       [group](float a) {
                           if (CanvasGroup* g = group.get()) g->alpha = a;
                       },
                       0.f, kFade)
            .SetDelay(kStay)
            .SetTarget(cg)
            .OnComplete([self] {
                if (GameObject* t = self.get()) Destroy(t);
            });
    });
}
