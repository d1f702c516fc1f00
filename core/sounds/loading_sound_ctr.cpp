/*
 * Looks up its object's audio source in Awake, so that Start can give it the music switch's
 * volume, 0 or 1.
 */
#include "core/sounds/loading_sound_ctr.h"

#include "core/sounds/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"

using namespace qv;

void LoadingSoundCtr::Awake() { audioSource = GetComponent<AudioSource>(); }

void LoadingSoundCtr::Start() {
    if (AudioSource* s = audioSource.get()) s->SetVolume(AudioManager::SwitchToVolume(AudioManager::MusicSwitch()));
}
