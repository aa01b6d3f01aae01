// The window's design values: every control with its kind, parent, position,
// text, hint, tab order and visibility, in the order they stack.
#pragma once

#include <span>

namespace kelmira {

enum class ControlKind { Bevel, Label, GroupBox, ComboBox, Edit, Button, RadioButton, TimePicker, ListBox };

struct ControlDesign {
    const char* name;
    ControlKind kind;
    const char* parent;  // nullptr: the form
    int left, top, width, height;
    const char* text;    // caption, or a time "HH:mm:ss" for a picker
    const char* hint;    // nullptr: none
    int tab;             // order within the parent; -1: takes no focus
    bool visible;
    const char* font;    // own font family and pixel size; nullptr: the parent's font
    int pixelSize;
};

inline constexpr int kFormWidth = 240;
inline constexpr int kFormHeight = 259;
inline constexpr int kFormFontPixels = 12;
inline constexpr int kSplitLineHeight = 12;

// The controls in stacking order (later ones lie above earlier ones).
std::span<const ControlDesign> FormDesign();

}  // namespace kelmira
