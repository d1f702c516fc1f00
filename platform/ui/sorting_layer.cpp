/*
 * Holds one shared list of layer names in which a name's index is its drawing rank.
 */
#include "platform/ui/sorting_layer.h"

#include "platform/engine/log.h"

namespace qv {
namespace {
std::vector<std::string>& L() {
    static std::vector<std::string> l{"Default", "battle"};
    return l;
}
}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    L() = names;
    // The list must keep at least one entry, because the lookup reads the first without checking.
    if (L().empty()) L().push_back("Default");
}
const std::vector<std::string>& SortingLayer::layers() { return L(); }

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& l = L();
    if (name.empty() || name == l[0]) return 0;
    for (size_t i = 1; i < l.size(); ++i)
        if (l[i] == name) return int(i);
    Log::Warning("sorting layer " + name + " is not defined; drawn after the others");
    // Appending leaves the ranks of the others as they were.
    l.push_back(name);
    return int(l.size()) - 1;
}

}  // namespace qv
