/*
 * Carries out what the buff kinds do to a monster: damage, particles, sounds, the lightning
 * visual, the sheep swap and the charge. The templates are shared and const, so results go into
 * the BuffEntity or the target, never into the template. The four element kinds work out their
 * damage when added; fire deals it in later turns, the other three at once. A missing sound or
 * effect manager skips the show but not the damage.
 */
#include "battle/buffs/buff_kinds.h"

#include "battle/board/grid_manager.h"
#include "battle/buffs/buff_entity.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "core/heroes/hero_values.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"

using namespace qv;

namespace {

// The named hero's shot damage at the player's level, read at each add whichever hero plays.
int ShotDamageOf(CharID hero) {
    // Without a game context the damage is 0, and the buff still goes through its other steps.
    GameContext* gc = GameContext::instance.get();
    return gc ? HeroShotDamage(*gc, hero) : 0;
}

void PlaySound(AudioClip* clip, Vector3 at) {
    if (clip && SoundManager::instance) SoundManager::instance->PlayAt(at, clip);
}

void PlayEffect(Vector3 at, const std::string& name) {
    if (!name.empty() && HitEffectManager::instance) HitEffectManager::instance->PlayParticleEffect(at, name);
}

}  // namespace

void BuffIce::OnAdd(BuffEntity& buff, BaseUnit& target) const {
    // Read before the damage, so the particles below play where the monster stood even if the hit
    // moves it.
    Vector3 at = target.transform()->position();
    PlaySound(sound, at);
    // A shot damage of 12 gives a burst of 60.
    buff.damage = kFactor * ShotDamageOf(HAN_BING);
    target.takeBufDmg(buff.damage, BuffColors::kIce);
    PlayEffect(at, effectName);
}

// Only stores the amount; a level gained while the monster burns does not change the later ticks.
void BuffSetOnFire::OnAdd(BuffEntity& buff, BaseUnit&) const { buff.damage = kFactor * ShotDamageOf(HUO_YAN); }

void BuffSetOnFire::OnEffect(BuffEntity& buff, BaseUnit& target) const {
    if (HitEffectManager::instance) HitEffectManager::instance->PlayHitEffect(target.transform()->position());
    target.takeBufDmg(buff.damage, BuffColors::kFire);
}

void BuffStorm::OnAdd(BuffEntity& buff, BaseUnit& target) const {
    Vector3 at = target.transform()->position();
    PlayEffect(at, instantEffectName);
    PlaySound(sound, at);
    buff.damage = kFactor * ShotDamageOf(JU_FENG);
    target.takeDamage(buff.damage, Vector2(at), false);
}

void BuffStune::OnAdd(BuffEntity& buff, BaseUnit& target) const {
    Vector3 at = target.transform()->position();
    if (HitEffectManager* fx = HitEffectManager::instance.get(); fx && !instantEffectName.empty()) {
        auto strike = [&](float delay) {
            // Each strike gets its own offset: with a range of 0.25 it lands up to 0.25 to either
            // side of the monster on x and y.
            Vector3 p = at + Vector3(Random::Range(-effectRandomRange, effectRandomRange),
                                     Random::Range(-effectRandomRange, effectRandomRange), 0);
            if (delay <= 0) fx->PlayParticleEffect(p, instantEffectName);
            else fx->PlayParticleEffect(p, instantEffectName, delay);
        };
        // The first strike plays at once, the others follow at 0.02 to 0.1 with the default
        // delays.
        for (float d : {0.f, delay0, delay1, delay2, delay3, delay4}) strike(d);
    }
    PlaySound(sound, at);
    buff.damage = kFactor * ShotDamageOf(LEI_DIAN);
    target.takeBufDmg(buff.damage, BuffColors::kIce);
    ShowLightning(target);
}

void BuffStune::ShowLightning(BaseUnit& target) const {
    // The unit makes its lightning visual from a template once and reuses it after.
    if (target.LightningBody()) {
        target.HitByLightning(nullptr);
        return;
    }
    const Prefab* p = Resources::Load(visualEffect);
    if (!p) {
        if (!visualEffect.empty()) Log::Error("lightning buff: no visual template at " + visualEffect);
        return;
    }
    GameObject* tmpl = Instantiate(p);
    // Hidden because it serves only as a model for the unit's own visual; it is destroyed right
    // after the call.
    tmpl->SetActive(false);
    target.HitByLightning(tmpl);
    Destroy(tmpl);
}

void BuffTransToAnimal::OnAdd(BuffEntity&, BaseUnit& target) const {
    Log::Info("sheep buff triggered");
    if (const Prefab* p = Resources::Load(avatar)) {
        GameObject* sheep = Instantiate(p);
        float scale = GridManager::instance ? GridManager::instance->mobScale : 1.f;
        // Multiplies the template's own scale: 1.5 with a mobScale of 0.8 becomes 1.2.
        sheep->transform()->localScale = sheep->transform()->localScale * scale;
        target.SetAvatar(sheep);
    } else {
        // The buff carries on without the swap, so sound and effect still play.
        Log::Error("sheep buff: no avatar template at " + avatar);
    }
    PlaySound(audio, target.transform()->position());
    PlayEffect(target.transform()->position(), effect);
}

void BuffTransToAnimal::OnRemove(BuffEntity&, BaseUnit& target) const {
    PlayEffect(target.transform()->position(), effect);
    // The shipped sheep sets no audioRemove, so PlaySound does nothing for it.
    PlaySound(audioRemove, target.transform()->position());
    target.revertAvatar();
}

// Runs from the turn tick, not from the add, so the charge waits for the monsters' turn.
void BuffCharge::OnEffect(BuffEntity&, BaseUnit& target) const { target.BuffCharge(); }
