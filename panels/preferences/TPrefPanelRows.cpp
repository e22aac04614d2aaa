/*
 * Maps preference panes to the keys they edit: a constant table gives each listed pane identifier
 * its kind of control, the type of its value, the string list and number of its key, and flags for
 * extra treatment. The table can be read in two ways, as a whole from top to bottom or as a single
 * row found by pane identifier. Only the first way depends on row order, since some panes rely on
 * others listed earlier. Nothing here changes at run time, so rows and pointers handed out stay
 * valid for the life of the program.
 */
#include "panels/preferences/TPrefPanelRows.h"

#include <algorithm>

namespace prefpanel {
namespace {

using K = EKind;
using T = EType;

// The string lists of the keys: general settings, planets and orbits, solar-system bodies,
// advanced settings.
constexpr SInt16 kG = 10070;
// Two panes may share one key: 20525 and 20559 both use number 15 of this list, just as 'PrPr' and
// 'PrCu' both use number 69 of kG, the second as an inverted switch. A row is therefore identified
// by its pane, not by its key, and a change to a shared key concerns both panes.
constexpr SInt16 kO = 10105;
// A key number means something only together with its list. Number 23, for example, is used by
// 'DeFo' in kG, by 'maCo' in this list and by 'Colo' in kA, so moving a row to another group
// without changing its list constant would tie the pane to a different key.
constexpr SInt16 kS = 10122;
// The value type is stated separately from the kind of control and cannot be inferred from it:
// 'VSyn' in this list is a switch with a 32-bit integer value, and 'Dist' in kG is a choice with a
// Boolean one. Rows of type kNone have no key, so their list and number are both 0, and each of
// them carries kCustom; 'CHst' is one such row standing among the rows of this list.
constexpr SInt16 kA = 10108;

// A short name that keeps the slider rows on one line. It is combined with other flags by bitwise
// or, and in this table it appears only on sliders that also carry kBrightness; 'StCo' and 'PlCo'
// add kRedrawPreview as well.
constexpr UInt16 kDrag = kRedrawWhileDragging;

// Order matters only where one pane depends on another: 'AnFi' before 'sFis', 'Anim' before
// 'AniD', 'MuSa' before 'SaLv', 'Shad' before 'ShGp' and 'AISh', 'PlSh' before 'PlGp',
// 'NtMp' before 'CLGp', 'Upda' before 'UpdD', 'FrRq' before 'FrGp' and 'FrTx', 'Real'
// before 'Freq', 'Azim' before 'AziV'.
constexpr SRow kRows[] = {
    // ---- string list 10070
    {'Azim', K::kDial, T::kDouble, kG, 4, kCustom},
    {'AlFo', K::kChoice, T::kInt32, kG, 20, 0},
    {'AzFo', K::kChoice, T::kInt32, kG, 21, 0},
    {'RAFo', K::kChoice, T::kInt32, kG, 22, 0},
    {'DeFo', K::kChoice, T::kInt32, kG, 23, 0},
    {'Arro', K::kSwitch, T::kBoolean, kG, 24, kRefreshViews},
    {'SCol', K::kColour, T::kColour, kG, 26, 0},
    {'Info', K::kSwitch, T::kBoolean, kG, 30, 0},
    {'FulD', K::kSwitch, T::kBoolean, kG, 32, 0},
    {'FiPa', K::kInverted, T::kBoolean, kG, 35, 0},
    {20560, K::kSwitch, T::kBoolean, kG, 36, 0},
    {'AltD', K::kSlider, T::kDouble, kG, 39, 0},
    {'Zoom', K::kSwitch, T::kBoolean, kG, 40, 0},
    {'ElSt', K::kSlider, T::kDouble, kG, 42, kCustom},
    {'Nadi', K::kSwitch, T::kBoolean, kG, 44, 0},
    {'Save', K::kSwitch, T::kBoolean, kG, 45, 0},
    {'Live', K::kSwitch, T::kBoolean, kG, 47, kCustom},
    {'PanF', K::kSwitch, T::kBoolean, kG, 48, 0},
    {'PaSp', K::kSlider, T::kInt32, kG, 49, 0},
    {'ZoSt', K::kSlider, T::kDouble, kG, 50, kCustom},
    {'AnSp', K::kSlider, T::kInt32, kG, 51, 0},
    {'Real', K::kEditNumber, T::kDouble, kG, 52, kCustom | kKeyboardTarget},
    {'Undo', K::kEditNumber, T::kInt32, kG, 53, kCustom},
    {'StCo', K::kSlider, T::kDouble, kG, 60, kBrightness | kRedrawPreview | kDrag},
    {'Dist', K::kChoice, T::kBoolean, kG, 65, kCustom},
    {'Anim', K::kSwitch, T::kBoolean, kG, 66, 0},
    {'GoSp', K::kSlider, T::kDouble, kG, 67, 0},
    {'PrPr', K::kSwitch, T::kBoolean, kG, 69, 0},
    {'PrCu', K::kInverted, T::kBoolean, kG, 69, 0},
    {'AniP', K::kInverted, T::kBoolean, kG, 71, 0},
    {'MiMa', K::kSlider, T::kDouble, kG, 72, kBrightness | kDrag | kCustom},
    {'Rang', K::kSlider, T::kDouble, kG, 74, kBrightness | kDrag},
    {'Blen', K::kSlider, T::kDouble, kG, 75, kBrightness | kDrag | kCustom},
    {'EleP', K::kSwitch, T::kBoolean, kG, 80, 0},
    {'PlMM', K::kSlider, T::kDouble, kG, 112, kBrightness | kDrag | kCustom},
    {'PlRg', K::kSlider, T::kDouble, kG, 114, kBrightness | kDrag},
    {'PlBl', K::kSlider, T::kDouble, kG, 115, kBrightness | kDrag | kCustom},
    {'PlCo', K::kSlider, T::kDouble, kG, 116, kBrightness | kRedrawPreview | kDrag},
    {'SnSc', K::kSlider, T::kDouble, kG, 118, kBrightness | kDrag},
    {'DefR', K::kButton, T::kNone, 0, 0, kCustom},
    {'DefP', K::kButton, T::kNone, 0, 0, kCustom},
    // ---- string list 10105
    {20527, K::kSwitch, T::kBoolean, kO, 14, 0},
    {20525, K::kSwitch, T::kBoolean, kO, 15, 0},
    {20526, K::kSwitch, T::kBoolean, kO, 16, 0},
    {20559, K::kSwitch, T::kBoolean, kO, 15, kCustom},
    {20545, K::kSlider, T::kInt32, kO, 17, kCustom},
    {20557, K::kSwitch, T::kBoolean, kO, 18, kRefreshViews},
    // ---- string list 10122
    {'Moon', K::kSwitch, T::kBoolean, kS, 20, kRefreshViews},
    {'maSa', K::kEditNumber, T::kInt32, kS, 21, 0},
    {'maAs', K::kEditNumber, T::kInt32, kS, 22, 0},
    {'maCo', K::kEditNumber, T::kInt32, kS, 23, 0},
    {'Halo', K::kChoice, T::kInt32, kS, 32, kRefreshViews},
    {'PlSt', K::kSlider, T::kInt32, kS, 33, 0},
    {'maSm', K::kEditNumber, T::kInt32, kS, 42, 0},
    // ---- string list 10108
    {'Feet', K::kSwitch, T::kBoolean, kA, 5, 0},
    {'AniI', K::kSwitch, T::kBoolean, kA, 6, 0},
    {'Snap', K::kSwitch, T::kBoolean, kA, 7, 0},
    {'BEdi', K::kSwitch, T::kBoolean, kA, 21, kCustom},
    {'Mrkr', K::kSwitch, T::kBoolean, kA, 22, kCustom},
    {'Colo', K::kColour, T::kColour, kA, 23, kCustom},
    {'Upda', K::kSwitch, T::kBoolean, kA, 26, 0},
    {'GCon', K::kSwitch, T::kBoolean, kA, 34, 0},
    {'AskI', K::kSwitch, T::kBoolean, kA, 38, 0},
    {'Freq', K::kEditNumber, T::kInt32, kA, 40, kKeyboardTarget},
    {'FrRq', K::kSwitch, T::kBoolean, kA, 47, kCustom},
    {'FrRa', K::kSlider, T::kDouble, kA, 49, kCustom},
    {'moHe', K::kEditNumber, T::kInt16, kA, 61, kListenFirst},
    {'moWi', K::kEditNumber, T::kInt16, kA, 62, kListenFirst},
    {'FaSt', K::kSwitch, T::kBoolean, kA, 63, kRefreshViews},
    {'NviF', K::kSlider, T::kDouble, kA, 64, 0},
    {'DonD', K::kSwitch, T::kBoolean, kA, 65, kRefreshViews},
    {'SubP', K::kSwitch, T::kBoolean, kA, 66, kRefreshViews},
    {'OqtP', K::kSwitch, T::kBoolean, kA, 67, 0},
    {'StIm', K::kPopup, T::kText, kA, 72, kCustom},
    {'SHst', K::kEditText, T::kText, kA, 73, kListenFirst},
    {'SPrt', K::kEditNumber, T::kInt32, kA, 74, kListenFirst},
    {'xFad', K::kSlider, T::kDouble, kA, 75, 0},
    {'dSph', K::kSwitch, T::kBoolean, kA, 87, 0},
    {'AnFi', K::kSwitch, T::kBoolean, kA, 90, 0},
    {'rotL', K::kInverted, T::kBoolean, kA, 92, 0},
    {'QTvr', K::kChoice, T::kInt32, kA, 95, 0},
    {'QTvO', K::kChoice, T::kInt32, kA, 96, 0},
    {'VRjp', K::kSwitch, T::kBoolean, kA, 97, 0},
    {'Tilt', K::kSlider, T::kDouble, kA, 98, kCustom},
    {'PeCr', K::kSwitch, T::kBoolean, kA, 105, kRefreshViews},
    {'LoCo', K::kSwitch, T::kBoolean, kA, 106, 0},
    {'LoCi', K::kSwitch, T::kBoolean, kA, 107, 0},
    {'LoOo', K::kSwitch, T::kBoolean, kA, 108, 0},
    {'LoOi', K::kSwitch, T::kBoolean, kA, 109, 0},
    {'LoPo', K::kSwitch, T::kBoolean, kA, 110, 0},
    {'LoPi', K::kSwitch, T::kBoolean, kA, 111, 0},
    {'Nvis', K::kSwitch, T::kBoolean, kA, 112, 0},
    {'sFis', K::kSlider, T::kDouble, kA, 114, kReadAtOnce | kCustom},
    {'AltF', K::kSlider, T::kDouble, kA, 117, kReadAtOnce},
    {'ThrQ', K::kSwitch, T::kBoolean, kA, 118, 0},
    {'LoEo', K::kSwitch, T::kBoolean, kA, 137, 0},
    {'SvUP', K::kSwitch, T::kBoolean, kA, 149, 0},
    {'StID', K::kEditText, T::kText, kA, 150, 0},
    {'StPs', K::kEditText, T::kText, kA, 151, 0},
    {'Shad', K::kSwitch, T::kBoolean, kA, 156, kRefreshViews | kCustom},
    {'PolY', K::kSwitch, T::kBoolean, kA, 160, kRefreshViews},
    {'shwE', K::kSwitch, T::kBoolean, kA, 164, 0},
    {'AISh', K::kSwitch, T::kBoolean, kA, 165, kRefreshViews | kCustom},
    {'srcH', K::kSwitch, T::kBoolean, kA, 166, 0},
    {'MuSa', K::kSwitch, T::kBoolean, kA, 168, kCustom},
    {'SaLv', K::kChoice, T::kInt32, kA, 169, kCustom},
    {'SdHe', K::kSwitch, T::kBoolean, kA, 179, kCustom},
    {'LinS', K::kSlider, T::kDouble, kA, 186, 0},
    {'VSyn', K::kSwitch, T::kInt32, kA, 188, kCustom},
    {'DaSh', K::kSwitch, T::kBoolean, kA, 189, kRefreshViews},
    {'DSSh', K::kSwitch, T::kBoolean, kA, 190, kRefreshViews},
    {'PGSh', K::kSwitch, T::kBoolean, kA, 191, kRefreshViews},
    {'PlSh', K::kSwitch, T::kBoolean, kA, 192, kRefreshViews},
    {'BmMp', K::kSwitch, T::kBoolean, kA, 193, kRefreshViews},
    {'SpMp', K::kSwitch, T::kBoolean, kA, 194, kRefreshViews},
    {'NtMp', K::kSwitch, T::kBoolean, kA, 195, kRefreshViews},
    {'NtMD', K::kSlider, T::kDouble, kA, 196, kRefreshViews},
    {'NtBr', K::kSlider, T::kDouble, kA, 197, kRefreshViews},
    {'CHst', K::kEditText, T::kNone, 0, 0, kCustom},
    {'CPrt', K::kEditNumber, T::kInt32, kA, 77, kCustom},
    // ---- panes without a key
    {'SiPW', K::kInverted, T::kNone, 0, 0, kCustom},
    {'InHe', K::kSwitch, T::kNone, 0, 0, kCustom},
    {'OvrT', K::kSwitch, T::kNone, 0, 0, kCustom},
    {'BgCr', K::kColour, T::kNone, 0, 0, kCustom},
    {'FgCr', K::kColour, T::kNone, 0, 0, kCustom},
    {'GrCr', K::kColour, T::kNone, 0, 0, kCustom},
    {'Movi', K::kButton, T::kNone, 0, 0, kCustom},
    {'Noww', K::kBroadcaster, T::kNone, 0, 0, kCustom},
    {'StIf', K::kButton, T::kNone, 0, 0, kCustom},
    {'GtID', K::kButton, T::kNone, 0, 0, kCustom},
    {'MoGL', K::kButton, T::kNone, 0, 0, kCustom},
    {'ClCa', K::kButton, T::kNone, 0, 0, kCustom},
    {'ClMo', K::kButton, T::kNone, 0, 0, kCustom},
};

}  // namespace

// The span takes its length from the array, so a new row is included without any count to update.
// It is a view, not a copy, and walking it forwards keeps the order the dependent panes need.
std::span<const SRow> Rows() { return kRows; }

// Pane identifiers must stay unique in the table: a second row for the same pane would still turn
// up in a walk over Rows(), but this lookup would never return it.
const SRow* FindRow(PaneIDT pane) {
  // A linear scan that compares identifiers only, whether they are four-character codes or small
  // numbers. For 20525 it passes the whole kG group and the row of 20527, then stops at the next
  // row. Letter case counts in the codes.
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [pane](const SRow& r) { return r.pane == pane; });
  // A failed search yields the position one past the last row, which must not be dereferenced, so
  // it becomes null and callers have to test for that. The label 'AziV', for example, has no row
  // and gives null.
  return row == std::end(kRows) ? nullptr : row;
}

}  // namespace prefpanel
