/*
 * Swallows normal shots in two steps. A collision only notes the shot and plays the absorb
 * effects. LateUpdate then hands the noted shots to the bullets manager and empties the list, so a
 * shot is not taken away in the middle of its own collision handling.
 */
#include "battle/units/mud_unit.h"

#include "battle/effects/hit_effect_manager.h"
#include "battle/shots/bullet.h"
#include "battle/shots/bullets_manager.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/transform.h"
#include "platform//engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"

using namespace qv;

void MudUnit::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject();
    Bullet* shot = other ? other->GetComponent<Bullet>() : nullptr;
    if (!shot || shot->type != Bullet::bulletType::normal) return;
    // Only the effects depend on the launch state; an unlaunched normal shot is still noted.
    if (shot->IsLaunch()) {
        if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayAbsorbEffect(transform()->position());
        if (SoundManager* s = SoundManager::instance.get()) s->PlayBlackholeShield(transform());
    }
    swallowed_.emplace_back(shot);
}

void MudUnit::LateUpdate() {
    if (swallowed_.empty()) return;
    BulletsManager* mgr = BulletsManager::instance.get();
    // The references are tested because a shot may be gone by now.
    for (const Ref<Bullet>& shot : swallowed_)
        if (shot && mgr) mgr->OnBulletOut(shot.get());
    swallowed_.clear();
    Log::Info("普通弹击中软泥怪");
}
