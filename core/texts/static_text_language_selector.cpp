/*
 * Looks up an item's text and puts it on the label of the same object. Awake takes the label and
 * makes itself known to a dynamic formatter; Start does the lookup through Init and then listens
 * to both events. The events lead to Reapply, which uses the kept record again, so they refresh
 * the formatter's value but do not pick up another language.
 */
#include "core/texts/static_text_language_selector.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"

using namespace qv;

void StaticTextLanguageSelector::Awake() {
    text = GetComponent<Text>();
    // Panels that change their value later keep the selector so they can redraw it.
    if (auto* dynamic = dynamic_cast<ITextFormatterDynamic*>(textFormatter.get())) dynamic->SetLanguageSelector(this);
    if (languagePackageMemberName.empty()) SetEnabled(false);
}

void StaticTextLanguageSelector::Start() {
    Init();
    // The listeners hold a Ref and test it on each call instead of keeping a bare pointer to the
    // selector.
    Ref<StaticTextLanguageSelector> self(this);
    auto again = [self] {
        if (StaticTextLanguageSelector* s = self.get()) s->Reapply();
    };
    textInit.AddListener(again);
    buyHpDeduct.AddListener(again);
}

void StaticTextLanguageSelector::Init() {
    auto data = StaticTextLanguagePackageManager::Lookup(languagePackageMemberName);
    if (!data) return;
    item = *data;
    InitTextNew(text.get(), item);
}

void StaticTextLanguageSelector::Reapply() { InitTextNew(text.get(), item); }

void StaticTextLanguageSelector::InitTextNew(Text* label, const LanguageItemData& data) {
    if (!label) return;
    // Done before the value is inserted, so a backslash-n inside the value is not converted.
    label->text = ConvertLineBreaks(data.content);
    if (hasFormatter) {
        ITextFormatter* formatter = textFormatter.get();
        // With hasFormatter set but no formatter present, the value is empty and "Level {0}" shows
        // as "Level ". Without hasFormatter the text is never parsed and its braces show as
        // written.
        std::string value = formatter ? TextParameterToString(formatter->GetParameterAtStart()) : std::string();
        label->text = FormatComposite(label->text, value);
    }
    if (StaticTextLanguagePackageManager* m = StaticTextLanguagePackageManager::Instance.get()) label->font = m->GetFont(data.font);
    else label->font = StaticTextLanguagePackageManager::kBuiltinFont;
    if (data.fontsize != -1) label->fontSize = data.fontsize;
}

std::string StaticTextLanguageSelector::ConvertLineBreaks(const std::string& content) {
    std::string out;
    out.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        // The bounds test lets a backslash at the very end through as an ordinary character.
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += content[i];
        }
    }
    return out;
}

std::string StaticTextLanguageSelector::FormatComposite(const std::string& format, const std::string& value) {
    std::string out;
    out.reserve(format.size() + value.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // With value 7, "Lv {0}" gives "Lv 7", while "{{0}}" gives "{0}", because its first three
        // characters are "{{0" and the doubled brace is handled first. The value is appended
        // without being scanned, so braces in it are kept.
        if (c == '{' && format.compare(i, 3, "{0}") == 0) {
            out += value;
            i += 2;
        } else if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{' || c == '}') {
            Log::Error("text '" + format + "' holds a brace other than {0}; shown unformatted");
            // Reached by "{1}" or a lone brace. What was built so far is dropped, so even a "{0}"
            // already replaced comes back as written.
            return format;
        } else {
            out += c;
        }
    }
    return out;
}
