/*
 * Runs a method by its name with a loosely typed argument. A table holds one callable per name;
 * those that MethodTable<T>::add stores for methods with a parameter pass the argument through one
 * of the ArgTo functions below first. Each converter tries its own type, then the others, and ends
 * in an empty, zero or false value, so a missing argument still gives the method something to work
 * with.
 */
#include "platform/engine/method_table.h"

#include <charconv>
#include <cstdlib>

namespace qv {

bool MethodTableBase::Call(Component* self, std::string_view name, const MethodArg& arg) const {
    // The map compares with std::less<>, so the string_view is looked up without building a
    // std::string.
    auto it = thunks_.find(name);
    if (it == thunks_.end()) return false;
    return it->second(self, arg);
}
bool MethodTableBase::Has(std::string_view name) const { return thunks_.find(name) != thunks_.end(); }

std::string ArgToString(const MethodArg& a) {
    if (auto s = std::get_if<std::string>(&a)) return *s;
    if (auto i = std::get_if<int>(&a)) return std::to_string(*i);
    // std::to_string writes six decimals: 0.5f becomes "0.500000".
    if (auto f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    return {};
}
int ArgToInt(const MethodArg& a) {
    if (auto i = std::get_if<int>(&a)) return *i;
    if (auto f = std::get_if<float>(&a)) return int(*f);
    if (auto b = std::get_if<bool>(&a)) return *b;
    // Reads leading digits only: "12abc" gives 12 and "abc" gives 0.
    if (auto s = std::get_if<std::string>(&a)) return std::atoi(s->c_str());
    return 0;
}
float ArgToFloat(const MethodArg& a) {
    if (auto f = std::get_if<float>(&a)) return *f;
    if (auto i = std::get_if<int>(&a)) return float(*i);
    if (auto b = std::get_if<bool>(&a)) return *b;
    if (auto s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
    return 0;
}
bool ArgToBool(const MethodArg& a) {
    if (auto b = std::get_if<bool>(&a)) return *b;
    if (auto i = std::get_if<int>(&a)) return *i != 0;
    if (auto f = std::get_if<float>(&a)) return *f != 0;
    // Just these three spellings count as true, so the text "2" is false although the int 2 is
    // true.
    if (auto s = std::get_if<std::string>(&a)) return *s == "true" || *s == "True" || *s == "1";
    return false;
}

}  // namespace qv
