#pragma once
// Sorting layers of world renderers and canvases, drawn in list order ("Default" first).
#include <string>
#include <vector>

namespace qv {

class SortingLayer {
public:
    // The order of the layers; unknown names met later join at the end (logged once).
    static void SetLayers(const std::vector<std::string>& names);
    static const std::vector<std::string>& layers();
    // The drawing rank of a layer name.
    static int GetLayerValueFromName(const std::string& name);
};

}  // namespace qv
