#pragma once
// Formatters: components that supply the number a formatted label shows in place of "{0}"
// (a level number, a kill target, purchases left today...). A label's
// StaticTextLanguageSelector asks its formatter each time it applies its text.
#include <string>
#include <variant>

#include "platform/engine/component.h"

class StaticTextLanguageSelector;

// What a formatter gives: nothing (shown as empty text), a number or a text.
using TextParameter = std::variant<std::monostate, int, std::string>;
std::string TextParameterToString(const TextParameter& p);

class ITextFormatter : public qv::Component {
public:
    virtual TextParameter GetParameterAtStart() { return {}; }
};

// A formatter whose value is set when its scene is built (a chapter's number on its button).
class FixedTextFormatter : public ITextFormatter {
public:
    TextParameter value;
    TextParameter GetParameterAtStart() override { return value; }
};

// A formatter that wants to know the selector showing its value, so it can make the label
// apply its text again when the value changes.
class ITextFormatterDynamic {
public:
    virtual ~ITextFormatterDynamic() = default;
    virtual void SetLanguageSelector(StaticTextLanguageSelector* selector) = 0;
};
