#pragma once
// Puts a looked-up text on the label of its object: line marks become line breaks, and when
// the label has a formatter, "{0}" becomes the formatter's value. The text is applied once
// before the first frame and again whenever one of the two events is raised (the before-fight
// panel raises textInit when it opens for a level, the stamina window buyHpDeduct when
// today's purchases change). A selector without an item name disables itself.
#include <string>

#include "core/texts/language_text_formatter.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/ui_event.h"

namespace qv {
class Text;
}

class StaticTextLanguageSelector : public qv::Component {
public:
    // Designer values.
    std::string languagePackageMemberName;
    bool hasFormatter = false;
    qv::Ref<ITextFormatter> textFormatter;

    qv::Ref<qv::Text> text;  // the label on the same object, taken when created
    LanguageItemData item;   // the record last looked up
    qv::UiEvent<> textInit;
    qv::UiEvent<> buyHpDeduct;

    // Looks the item up again, keeps the record and applies it; a failed lookup leaves the
    // label as it is.
    void Init();
    // Puts a record on a label (see the class comment); a null label does nothing.
    void InitTextNew(qv::Text* label, const LanguageItemData& data);

    // Turns the two-character mark backslash-n into line breaks.
    static std::string ConvertLineBreaks(const std::string& content);
    // Replaces "{0}" by value ("{{" and "}}" stand for single braces). Any other brace
    // is a fault of the sheet: logged, and the text comes back unformatted.
    static std::string FormatComposite(const std::string& format, const std::string& value);

    void Awake() override;
    void Start() override;

private:
    void Reapply();
};
