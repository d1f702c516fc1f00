#pragma once
// Marks the designers' editor reads on fields of scene classes. The game ignores them.
#include <string>
#include <utility>

// Hides a field in the editor while the named boolean field is false.
struct HideWhenFalseAttribute {
    std::string hideBoolean;
    explicit HideWhenFalseAttribute(std::string booleanFieldName) : hideBoolean(std::move(booleanFieldName)) {}
};

// Shows a property in the editor.
struct ExposePropertyAttribute {};
