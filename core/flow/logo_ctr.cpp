/*
 * Shows one of two logos by language and sets the volume of the logo's sound.
 */
#include "core/flow/logo_ctr.h"

#include "core/sounds/audio_manager.h"
#include "core/texts/language_id_record.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"

using namespace qv;

void LogoCtr::SetGameObjectFalse() {
    for (GameObject* logo : {EnLogo.get(), ZhLogo.get()})
        if (logo) logo->SetActive(false);
    // Start may still run after this call; with the flag down it leaves both logos hidden.
    isShowLogo = false;
}

void LogoCtr::Start() {
    if (isShowLogo) {
        const int lan = LanguageIDRecord::LanguageID;
        const bool chinese = lan == 1 || lan == 2;
        if (GameObject* zh = ZhLogo.get()) zh->SetActive(chinese);
        if (GameObject* en = EnLogo.get()) en->SetActive(!chinese);
    }
    // Outside the condition, so the music switch applies even when no logo is shown.
    if (AudioSource* s = audioSource.get()) s->SetVolume(AudioManager::SwitchToVolume(AudioManager::MusicSwitch()));
}
