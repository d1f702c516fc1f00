/*
 * Gives a picture, an object pair, a label's font or a label's outline its Chinese or its other
 * form, according to the id in LanguageIDRecord. Where a switch has an Awake, it fills the
 * references left empty in the scene from components on the same object; Start then reads the id
 * and applies the form. UsesChineseForms makes the choice for every switch here, so Russian (8)
 * and ids outside the known range get the non-Chinese form.
 */
#include "core/texts/language_switches.h"

#include "core/texts/language_id_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"

using namespace qv;

bool UsesChineseForms(int languageId) { return languageId == 1 || languageId == 2; }

// ---------------------------------------------------------------- pictures

void LanguageSpriteSwitch::Awake() {
    if (!image) image = gameObject()->GetComponent<Image>();
}

void LanguageSpriteSwitch::Start() { SwitchLanguageTo(Language(int(LanguageIDRecord::LanguageID))); }

void LanguageSpriteSwitch::SwitchLanguageTo(Language language) {
    if (!image) return;
    // Both pictures are required whatever the language, so a list of one is refused even when
    // entry 0 is wanted. With two, Fan (2) takes entry 1 and De (4) takes entry 0.
    if (sprites.size() < 2) {
        Log::Error("LanguageSpriteSwitch on " + gameObject()->name + " needs two pictures; the picture stays");
        return;
    }
    image->sprite = sprites[UsesChineseForms(int(language)) ? 1 : 0];
    // Must follow the assignment, since the native size is that of the sprite now set.
    image->SetNativeSize();
}

// ---------------------------------------------------------------- objects

void SpineSwitch::Start() {
    const bool chinese = UsesChineseForms(int(LanguageIDRecord::LanguageID));
    if (zh) zh->SetActive(chinese);
    if (en) en->SetActive(!chinese);
}

// ---------------------------------------------------------------- fonts and sizes

void LanguageSwitchDynamic::Awake() {
    if (!text) text = gameObject()->GetComponent<Text>();
    // A list filled in the scene is kept as it is. Otherwise the order of the components decides
    // which outline gets kTitleOutline0 and which kTitleOutline1.
    if (outline.empty())
        for (Outline* o : gameObject()->GetComponents<Outline>()) outline.emplace_back(o);
}

void LanguageSwitchDynamic::Start() {
    if (!text) return;
    const bool chinese = UsesChineseForms(int(LanguageIDRecord::LanguageID));
    const std::string& font = chinese ? fontZh : fontEn;
    const int size = chinese ? fontZhSize : fontEnSize;
    if (!font.empty()) text->font = font;
    if (size > 0) text->fontSize = size;
    // Only Chinese titles go on; in the other languages the outlines keep the distances they were
    // set up with.
    if (!chinese || !isTitle) return;
    if (outline.size() < 2) Log::Error("LanguageSwitchDynamic title " + gameObject()->name + " needs two outlines");
    // A title with a single outline is logged above but still has that one moved; each entry is
    // checked by itself.
    if (outline.size() > 0 && outline[0]) outline[0]->effectDistance = kTitleOutline0;
    if (outline.size() > 1 && outline[1]) outline[1]->effectDistance = kTitleOutline1;
}

// ---------------------------------------------------------------- outlines

void FontAdjust::Awake() {
    if (!outline) outline = gameObject()->GetComponent<Outline>();
    if (!m_Text) m_Text = gameObject()->GetComponent<Text>();
}

void FontAdjust::Start() { Apply(int(LanguageIDRecord::LanguageID)); }

void FontAdjust::Apply(int languageId) {
    if (!UsesChineseForms(languageId)) {
        if (outline) outline->effectDistance = effectDistanceEn;
        // Switched off rather than removed, so a later Chinese Apply finds it and turns it on
        // again.
        if (zhOutLinePlus) zhOutLinePlus->SetEnabled(false);
        return;
    }
    if (zhOutLinePlus) {
        zhOutLinePlus->SetEnabled(true);
    } else {
        // The added outline is stored in zhOutLinePlus, so repeated calls reuse it instead of
        // stacking another one on the label.
        zhOutLinePlus = gameObject()->AddComponent<Outline>();
        zhOutLinePlus->useGraphicAlpha = false;
    }
    zhOutLinePlus->effectDistance = kZhDistance;
    zhOutLinePlus->effectColor = zhOutLineColor;
    if (outline) outline->effectDistance = kZhDistance;
}
