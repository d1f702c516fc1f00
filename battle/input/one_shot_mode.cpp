/*
 * Switches the shot pools to the one-shot variant and back, and handles that variant's hero
 * movement, guard and contact effects. It works through the battle's singletons and quietly skips
 * whatever depends on a missing one. The mode flag is recorded even when there is no
 * BulletsManager to switch.
 */
#include "battle/input/one_shot_mode.h"

#include "battle/effects/hit_effect_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/shots/bullet.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/ui/camera.h"

using namespace qv;

void OneShotMode::IsOneShotMode(bool on) {
    isOneShotMode = on;
    BulletsManager* shots = BulletsManager::instance.get();
    if (!shots) return;
    if (on) shots->SwitchToOneShotMode(bAmount);
    else shots->SwitchToNormalMode();
    shots->switchBulletType(BulletsManager::BulletType::normal);
}

// Does not look at isOneShotMode, so the caller decides when it runs.
void OneShotMode::UpdateUserInteract(const InputPhase& input) {
    HeroController* hero = HeroController::instance.get();
    TestGameManager* gm = TestGameManager::instance.get();
    if (!hero || !gm) return;
    bool held = input.phase == TouchPhase::Moved || input.phase == TouchPhase::Stationary;
    // Movement waits for the volley to be released; until then, and in touch phases other than
    // moved or stationary, the hero idles.
    if (held && gm->IsUserInteractFinished) {
        Camera* cam = Camera::main();
        if (!cam) return;
        Vector3 world = cam->ScreenToWorldPoint(input.position);
        Vector3 h = hero->transform()->position();
        // Takes just x from the finger: a touch at x = 1.2 sends a hero at (-1, -3, 0) towards
        // (1.2, -3, 0).
        hero->tryMove(Vector3(world.x, h.y, h.z), 0.5f);
    } else {
        hero->tryIdle();
    }
}

void OneShotMode::CheckCollision(Bullet& shot, const Collision2D& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("fangyu")) return;
    HitEffectManager* fx = HitEffectManager::instance.get();
    // The count is tested first because GetContact(0) needs at least one contact.
    if (fx && collision.contactCount > 0) fx->PlayHitEffect(collision.GetContact(0).point);
}

void OneShotMode::SetFangYuBlock(bool on) {
    // The guard belongs to this mode: a normal volley leaves the hero as it is.
    if (!isOneShotMode) return;
    if (HeroController* hero = HeroController::instance.get()) hero->ToggleShield(on);
}
