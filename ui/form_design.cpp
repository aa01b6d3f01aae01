/*
 * Holds the main window's layout as constant data and hands out a read-only view of it.
 * TForm1::setupControls() walks the rows once to create the widgets, and setupTabOrder() walks
 * them again for the form and for each group box to build the focus chain. Captions and hints come
 * from ui/texts.h, while the start times and the distance stand in the rows.
 */
#include "ui/form_design.h"

#include "ui/texts.h"

namespace kelmira {

namespace {

using enum ControlKind;
using namespace texts;

// A group box must come before its children: setupControls() finds the parent by name among the
// widgets already made. Tab numbers restart in each group, so dtLos with 0 in LapListBox follows
// Button2 with 6, because its group has 7. A null font inherits, which gives Label4 the 13 pixels
// of LapListBox.
constexpr ControlDesign kDesign[] = {
    // name           kind         parent        left top  w    h    text            hint           tab vis   font / px
    {"Bevel1",       Bevel,       nullptr,      4,   52,  93,  65,  nullptr,        nullptr,        -1, true, nullptr, 0},
    {"Bevel2",       Bevel,       nullptr,      148, 52,  89,  65,  nullptr,        nullptr,        -1, true, nullptr, 0},
    {"Label2",       Label,       nullptr,      160, 65,  66,  12,  kGoalTime,      nullptr,        -1, true, nullptr, 0},
    {"Label3",       Label,       nullptr,      10,  67,  21,  12,  kLap,           nullptr,        -1, true, nullptr, 0},
    {"dtpTime",      TimePicker,  nullptr,      156, 90,  73,  20,  "03:30:58",     kHintGoal,      4,  true, nullptr, 0},
    {"dtpLap",       TimePicker,  nullptr,      10,  90,  73,  20,  "00:05:00",     kHintLap,       3,  true, nullptr, 0},
    {"GroupBox1",    GroupBox,    nullptr,      4,   4,   233, 45,  kDistanceGroup, nullptr,        0,  true, nullptr, 0},
    {"Label1",       Label,       "GroupBox1",  204, 20,  16,  12,  kKm,            nullptr,        -1, true, nullptr, 0},
    {"cmb1",         ComboBox,    "GroupBox1",  11,  16,  102, 20,  nullptr,        kHintPreset,    0,  true, nullptr, 0},
    {"Edit1",        Edit,        "GroupBox1",  136, 16,  65,  20,  "42.195",       kHintDistance,  1,  true, nullptr, 0},
    {"Button1",      Button,      nullptr,      100, 56,  45,  24,  kForward,       kHintForward,   5,  true, nullptr, 0},
    {"Button2",      Button,      nullptr,      100, 88,  45,  22,  kReverse,       kHintReverse,   6,  true, nullptr, 0},
    {"RadioButton1", RadioButton, nullptr,      40,  56,  49,  17,  kPerKm,         kHintPerKm,     1,  true, nullptr, 0},
    {"RadioButton2", RadioButton, nullptr,      40,  72,  49,  17,  kPer5Km,        kHintPer5Km,    2,  true, nullptr, 0},
    {"LapListBox",   GroupBox,    nullptr,      4,   120, 233, 133, kLossGroup,     nullptr,        7,  true, kFormFont, 13},
    {"Label4",       Label,       "LapListBox", 8,   20,  65,  13,  kStartLoss,     nullptr,        -1, true, nullptr, 0},
    {"lblLosLap",    Label,       "LapListBox", 6,   83,  23,  13,  kLap,           nullptr,        -1, false, nullptr, 0},
    {"dtLos",        TimePicker,  "LapListBox", 6,   37,  75,  21,  "00:00:00",     kHintLoss,      0,  true, nullptr, 0},
    {"LapList",      ListBox,     "LapListBox", 96,  12,  129, 113, nullptr,        kHintSplits,    1,  true, kFixedFont, 12},
    {"dtpLosLap",    TimePicker,  "LapListBox", 18,  101, 73,  21,  "00:00:00",     kHintLossLap,   2,  false, nullptr, 0},
};

}  // namespace

// The span points into a table with static storage, so it and the row pointers that
// setupTabOrder() collects stay valid for the whole run.
std::span<const ControlDesign> FormDesign() { return kDesign; }

}  // namespace kelmira
