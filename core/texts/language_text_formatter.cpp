/*
 * Turns a formatter's value into label text; a parameter holding nothing gives an empty string.
 */
#include "core/texts/language_text_formatter.h"

std::string TextParameterToString(const TextParameter& p) {
    if (const int* i = std::get_if<int>(&p)) return std::to_string(*i);
    if (const std::string* s = std::get_if<std::string>(&p)) return *s;
    return {};
}
