#pragma once
// Components that switch one label, picture or object between its language forms. The
// scene's LanguageManager tells every switch below it the current language before the first
// frame; a change of language reloads the scenes, so once is enough.
#include "platform/engine/component.h"

// Interface languages as the switches see them. Russian (8) has no member; it is passed as
// the plain value Language(8).
enum class Language : int { En = 0, Zh = 1, Fan = 2, Fa = 3, De = 4, XiBanYa = 5, PutaoYa = 6, TuerQi = 7 };

class ILanguageSwitch : public qv::Component {
public:
    virtual void SwitchLanguageTo(Language language) {}
};
