/*
 * Runs the sheet that creates or edits a sphere or a group. CreateDSEditDialog copies the entry,
 * if there is one, into a working copy, and RefreshControls shows that copy in the controls. On
 * OK, GetControlValues checks the controls and reads them back into the working copy; Confirm then
 * adds a new entry to the body's list or copies the working one over the edited entry. The real
 * entry is thus unchanged until the checks have passed, and cancelling only has to close the
 * window. The sheet can outlast the row or the entry it was opened for, so both are looked up
 * again on OK.
 */
#include "body_overlays/TDistanceSpheresEditorDialog.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "body_overlays/TDSBrowser.h"
#include "body_overlays/TDSSphereGroupItem.h"
#include "body_overlays/TDistanceSpheresView.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCheckBox.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSphereGroup.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"
#include "panels/time/UCloseWindowLater.h"
#include "scene/TScene.h"
#include "render/TFontFace.h"
#include "foundation/system/TApplicationBase.h"
#include "render/TGLSLObject.h"
#include "ui/buttons/TFontPopup.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"
#include "ui/text/TComboBox.h"

namespace {

constexpr SInt32 kOK = 900, kCancel = 901;
// This is 648000 divided by pi, the distance at which 1 AU spans one arc second.
constexpr double kAUPerParsec = 206264.80625115347;

std::string TextOf(const LPane* pane) {
  if (pane == nullptr) return {};
  // An edit field is read whole; the descriptor of any other pane is a Pascal string and holds at
  // most 255 bytes.
  if (auto* field = dynamic_cast<const LEditText*>(pane)) return field->GetText();
  Str255 text;
  pane->GetDescriptor(text);
  // The first byte of a Pascal string is its length, and the characters start after it.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetText(LPane* pane, const std::string& text) {
  if (pane == nullptr) return;
  if (auto* field = dynamic_cast<LEditText*>(pane)) {
    field->SetText(text);
    return;
  }
  pane->SetDescriptor(LStr255(text.c_str()));
}

void EnableIf(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

// A number as a person types it: digits with an optional sign, decimal point, exponent and
// thousands separators, spaces around it; nothing else.
bool ReadNumber(std::string text, double& out) {
  // Commas are dropped wherever they stand: "1,234.5" reads as 1234.5, and "1,5" as 15.
  std::string digits;
  for (char c : text)
    if (c != ',') digits.push_back(c);
  const std::size_t first = digits.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = digits.find_last_not_of(" \t");
  digits = digits.substr(first, last - first + 1);
  char* end = nullptr;
  out = std::strtod(digits.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12 km" leaves end on the space and is
  // refused. The last test refuses infinities, NaN and a number too large for a double, such as
  // 1e999.
  return end != digits.c_str() && *end == 0 && std::isfinite(out);
}

RGBColor ColourOf(const TOpenGLColour& colour) {
  RGBColor rgb{};
  colour.GetRGBColor(&rgb);
  return rgb;
}

}  // namespace

TDistanceSpheresEditorDialog::TDistanceSpheresEditorDialog(LStream* stream) : LDialogBox(stream) {}

TDistanceSpheresEditorDialog::~TDistanceSpheresEditorDialog() = default;

// CreateDSEditDialog depends on this registration: it casts the window made from the layout to
// this class and gives up when the cast fails.
void TDistanceSpheresEditorDialog::RegisterClass() {
  URegistrar::RegisterClass<TDistanceSpheresEditorDialog>(class_ID);
}

// Gives the length in AU of one unit of the popup item, counted from 1, so that a typed number
// times the factor is a radius in AU. Typing 2 with item 4 means 3218.688 metres, expressed in AU.
// An unknown item gives 0, which makes the radius 0, and GetControlValues refuses that.
double TDistanceSpheresEditorDialog::UnitFactor(SInt32 item) {
  switch (item) {
    case 1: return kAUPerMetre;
    case 2: return 6.68458712405579e-09;
    case 3: return 0.3048 * kAUPerMetre;
    case 4: return 1609.344 * kAUPerMetre;
    case 5: return kAUPerParsec;
    case 6: return kAUPerParsec * 1000000.0;
    case 7: return kAUPerLightYear;
    case 8: return kAUPerLightYear * 1000000.0;
    case 9: return 1.0;
    default: return 0.0;
  }
}

TDistanceSpheresEditorDialog* TDistanceSpheresEditorDialog::CreateDSEditDialog(TDistanceSpheresView* view,
                                                                               TDSSphereGroupItem* targetGroupRow,
                                                                               TDistanceSphereBase* object,
                                                                               unsigned char isGroup) {
  if (view == nullptr) return nullptr;
  const ResIDT layout = isGroup ? kGroupLayout : kSphereLayout;
  LWindow* window = LWindow::CreateLWindow(layout, LCommander::sTopCommander);
  auto* dialog = dynamic_cast<TDistanceSpheresEditorDialog*>(window);
  // The layout may have given no window or one of another class; deleting covers both, since
  // deleting null does nothing.
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }
  dialog->fView = view;
  dialog->fTargetGroupRow = targetGroupRow;
  auto* sphere = dynamic_cast<TDistanceSphere*>(object);
  auto* group = dynamic_cast<TDistanceSphereGroup*>(object);
  // Exactly one working copy is made, and the other methods tell a sphere from a group by which
  // one exists. An object that is a group gets a group copy even when isGroup is 0.
  if (!isGroup && group == nullptr) {
    dialog->fWorkingSphere = std::make_unique<TDistanceSphere>();
    dialog->fWorkingSphere->Initialize();
  } else {
    dialog->fWorkingGroup = std::make_unique<TDistanceSphereGroup>();
  }
  // With a null object neither branch runs and no edited entry is set, which Confirm takes to mean
  // a new entry.
  if (sphere != nullptr && dialog->fWorkingSphere) {
    dialog->fEditedSphere = sphere;
    dialog->fWorkingSphere->Copy(sphere);
  } else if (group != nullptr) {
    dialog->fEditedGroup = group;
    dialog->fWorkingGroup->Copy(group);
  }
  UReanimator::LinkListenerToControls(dialog, dialog, layout);
  dialog->RefreshControls();
  return dialog;
}

// Cuts the pointers that lead to the view, its rows and its entries, for when the view goes before
// the sheet. The closing is deferred, and an OK that still arrives meets a null view in Confirm,
// which returns without touching any entry.
void TDistanceSpheresEditorDialog::ForgetView() {
  fView = nullptr;
  fTargetGroupRow = nullptr;
  fEditedSphere = nullptr;
  fEditedGroup = nullptr;
  CloseWindowLater(this);
}

void TDistanceSpheresEditorDialog::ShowAsSheet() {
  // Without a window to attach to, the dialog is still shown, only with no sheet parent.
  if (fView != nullptr && fView->GetWindow() != nullptr) SetSheetParent(fView->GetWindow());
  Show();
  Select();
}

void TDistanceSpheresEditorDialog::RefreshControls() {
  // Filling a control may make it broadcast. With listening off, those messages do not reach
  // ListenToMessage while the controls are half filled. The earlier state is restored at the end,
  // so a dialog that was not listening stays that way.
  const bool wasListening = IsListening();
  StopListening();
  TDynamicPlanet* body = fView != nullptr ? fView->GetPlanet() : nullptr;
  TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
  if (LPane* pane = FindPaneByID(kBodyPane))
    pane->SetDescriptor(description != nullptr ? description->GetEnglishName() : LStr255());
  // The casts bring both pointers to the common base, because the two arms of the conditional need
  // one type.
  TDistanceSphereBase* working = fWorkingSphere ? static_cast<TDistanceSphereBase*>(fWorkingSphere.get())
                                                : static_cast<TDistanceSphereBase*>(fWorkingGroup.get());
  if (LPane* name = FindPaneByID(kNamePane)) {
    SetText(name, working != nullptr ? working->GetName() : std::string());
    // A name that may not be edited is shown but disabled, and GetControlValues then keeps the old
    // name without reading the pane.
    EnableIf(name, working != nullptr && working->GetEditable());
  }
  if (TDistanceSphere* sphere = fWorkingSphere.get()) {
    LStr255 radius;
    // The formatter chooses the unit and returns it. The text means nothing without that unit, so
    // the popup must be set from the same call.
    const DistanceUnitT unit =
        UStrings::Distance2String(sphere->GetRadiusInAU() * kMetresPerAU, 3, radius, kAutomaticDistanceUnit, 0);
    LPane* radiusPane = FindPaneByID(kRadiusPane);
    SetText(radiusPane, std::string(reinterpret_cast<const char*>(radius.ConstTextPtr()), radius.Length()));
    EnableIf(radiusPane, sphere->GetEditable());
    if (auto* units = dynamic_cast<LPopupButton*>(FindPaneByID(kUnitPane))) {
      // Popup items carry the numbers of the units: a returned 2 selects item 2, which UnitFactor
      // turns back into AU on OK.
      units->SetValue(unit >= 1 && unit <= 9 ? unit : 9);
      EnableIf(units, sphere->GetEditable());
    }
    if (auto* colour = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kColourPane)))
      colour->SetSwatchColor(ColourOf(sphere->GetColour()));
    if (auto* opacity = dynamic_cast<TNeoSlider*>(FindPaneByID(kOpacityPane)))
      opacity->SetRightValue(sphere->GetOpacity(), true);
    if (auto* cutaway = dynamic_cast<LControl*>(FindPaneByID(kCutawayPane))) cutaway->SetValue(sphere->GetCutaway());
    if (auto* grid = dynamic_cast<LControl*>(FindPaneByID(kGridPane))) grid->SetValue(sphere->GetGrid());
    if (auto* thickness = dynamic_cast<TNeoSlider*>(FindPaneByID(kThicknessPane)))
      thickness->SetRightValue(sphere->GetGridLineThickness(), true);
    if (auto* divisions = dynamic_cast<TNeoSlider*>(FindPaneByID(kDivisionsPane)))
      divisions->SetRightValue(sphere->GetGridLineDivisions(), true);
    const TProduct* edition = TProduct::GetProduct(1);
    // In the two editions excluded here the pane keeps the state it already has. Elsewhere three
    // things must hold: the grid is on, the hardware supports GLSL and the application has its
    // shaders on.
    if (!edition->GetIsADriftmarkProduct() && !edition->GetIsADriftletProduct())
      EnableIf(FindPaneByID(kShaderPane), sphere->GetGrid() && TGLSLObject::DoesHardwareSupportGLSL() &&
                                              gXApplication != nullptr && gXApplication->fShadersOn);
    if (auto* drawLabel = dynamic_cast<LControl*>(FindPaneByID(kDrawLabelPane)))
      drawLabel->SetValue(sphere->GetDrawLabel());
    // The font controls follow the label's check box; ListenToMessage does the same when the box
    // is clicked.
    EnableIf(FindPaneByID(kFontPanes), sphere->GetDrawLabel());
    if (const TFontFace* font = sphere->GetLabelFont()) {
      LStr255 fontName;
      font->GetFontName(fontName);
      if (auto* names = dynamic_cast<TFontPopup*>(FindPaneByID(kFontNamePane))) names->SelectTheFont(fontName);
      if (LPane* size = FindPaneByID(kFontSizePane)) size->SetDescriptor(LStr255(long(font->GetFontSize())));
      if (auto* style = dynamic_cast<LPopupButton*>(FindPaneByID(kFontStylePane))) {
        const long number = font->GetFontStyle();
        // Styles 1 to 3 sit at items 2 to 4, and any other style shows as item 1. Style 2 selects
        // item 3, and GetControlValues takes the 1 off again.
        style->SetValue(number >= 1 && number <= 3 ? SInt32(number + 1) : 1);
      }
    }
    if (auto* labelColour = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kLabelColourPane)))
      labelColour->SetSwatchColor(ColourOf(sphere->GetLabelColour()));
  }
  if (wasListening) StartListening();
}

// Records the pane that stopped the confirmation, beeps, and makes its field the target with the
// text selected, so that typing replaces it. For a pane that is no edit field only the record and
// the beep remain.
void TDistanceSpheresEditorDialog::Refuse(PaneIDT pane) {
  fRefusedPane = pane;
  gOS.SysBeep();
  if (auto* field = dynamic_cast<LEditText*>(FindPaneByID(pane))) {
    LCommander::SwitchTarget(field);
    field->SelectAll();
  }
}

bool TDistanceSpheresEditorDialog::GetControlValues() {
  // Cleared first, so that a pane refused in an earlier attempt is not still recorded after a
  // success.
  fRefusedPane = 0;
  TDistanceSphereBase* working = fWorkingSphere ? static_cast<TDistanceSphereBase*>(fWorkingSphere.get())
                                                : static_cast<TDistanceSphereBase*>(fWorkingGroup.get());
  if (working == nullptr) return false;
  // Everything is checked before anything is taken, so that a refusal changes nothing.
  std::string name = working->GetName();
  if (working->GetEditable()) {
    if (LPane* pane = FindPaneByID(kNamePane)) name = TextOf(pane);
    // An empty name and one of spaces alone are both refused. Spaces around other text are kept,
    // as the name is not trimmed.
    if (name.find_first_not_of(' ') == std::string::npos) {
      Refuse(kNamePane);
      return false;
    }
  }
  TDistanceSphere* sphere = fWorkingSphere.get();
  double radius = sphere != nullptr ? sphere->GetRadiusInAU() : 0.0;
  if (sphere != nullptr && sphere->GetEditable()) {
    auto* units = dynamic_cast<LPopupButton*>(FindPaneByID(kUnitPane));
    // A missing popup gives the factor 0, so the radius is refused below instead of being read in
    // a guessed unit.
    const double factor = units != nullptr ? UnitFactor(units->GetValue()) : 0.0;
    double typed = 0.0;
    if (LPane* pane = FindPaneByID(kRadiusPane); pane != nullptr && !ReadNumber(TextOf(pane), typed)) {
      Refuse(kRadiusPane);
      return false;
    }
    radius = typed * factor;
    // The negated comparison refuses NaN as well as zero and negative numbers. The second test
    // catches a product that overflows although the typed number was finite, such as 1e305 with
    // item 6, whose factor is about 2e11.
    if (!(radius > 0.0) || !std::isfinite(radius)) {
      Refuse(kRadiusPane);
      return false;
    }
  }
  working->SetName(name);
  // A group has only its name to take from the controls.
  if (sphere == nullptr) return true;
  sphere->SetRadiusInAU(radius);
  if (auto* colour = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kColourPane)))
    sphere->SetColour(colour->GetSwatchColor());
  if (auto* opacity = dynamic_cast<TNeoSlider*>(FindPaneByID(kOpacityPane)))
    sphere->SetOpacity(float(opacity->GetRightValue()));
  // A box counts as ticked only at the value 1; any other value reads as off.
  if (auto* cutaway = dynamic_cast<LControl*>(FindPaneByID(kCutawayPane))) sphere->SetCutaway(cutaway->GetValue() == 1);
  if (auto* grid = dynamic_cast<LControl*>(FindPaneByID(kGridPane))) sphere->SetGrid(grid->GetValue() == 1);
  if (auto* thickness = dynamic_cast<TNeoSlider*>(FindPaneByID(kThicknessPane)))
    sphere->SetGridLineThickness(int(thickness->GetRightValue()));
  if (auto* divisions = dynamic_cast<TNeoSlider*>(FindPaneByID(kDivisionsPane)))
    sphere->SetGridLineDivisions(int(divisions->GetRightValue()));
  if (auto* drawLabel = dynamic_cast<LControl*>(FindPaneByID(kDrawLabelPane)))
    sphere->SetDrawLabel(drawLabel->GetValue() == 1);
  if (TFontFace* font = sphere->GetLabelFont()) {
    if (auto* names = dynamic_cast<TFontPopup*>(FindPaneByID(kFontNamePane))) {
      Str255 text;
      names->GetMenuItemText(SInt16(names->GetValue()), text);
      // An empty item text leaves the font name as it was.
      if (text[0] > 0) font->SetFontName(LStr255(text));
    }
    if (LPane* size = FindPaneByID(kFontSizePane)) {
      double points = 0.0;
      // A size that cannot be read or lies outside 1 to 255 is passed over, not refused, and the
      // font keeps its size. Fractions are cut off: 12.7 becomes 12.
      if (ReadNumber(TextOf(size), points) && points >= 1.0 && points <= 255.0) font->SetFontSize(long(points));
    }
    if (auto* style = dynamic_cast<LPopupButton*>(FindPaneByID(kFontStylePane))) {
      const SInt32 item = style->GetValue();
      font->SetFontStyle(item >= 2 && item <= 4 ? item - 1 : 0);
    }
  }
  if (auto* labelColour = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kLabelColourPane)))
    sphere->SetLabelColour(labelColour->GetSwatchColor());
  return true;
}

// Builds a fresh entry from the working copy and offers it to the body's list. Until the list
// accepts it the unique_ptr owns it, so a refusal destroys it while the working copy stays for
// another try. After acceptance release() gives up that ownership, and the browser gets a row for
// the entry.
bool TDistanceSpheresEditorDialog::AddNewEntry() {
  TDynamicPlanet* body = fView != nullptr ? fView->GetPlanet() : nullptr;
  TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
  auto* shared = description != nullptr
                     ? dynamic_cast<TSharedDistanceSpheresList*>(description->GetDistanceSpheresList())
                     : nullptr;
  // Without the body's list a new entry would be nobody's: it is refused.
  if (shared == nullptr) {
    Refuse(kNamePane);
    return false;
  }
  // The target row may have gone while the sheet was up.
  TDSSphereGroupItem* target = fTargetGroupRow != nullptr && fView->HoldsRow(fTargetGroupRow) ? fTargetGroupRow : nullptr;
  if (fWorkingGroup) {
    auto group = std::make_unique<TDistanceSphereGroup>();
    group->Copy(fWorkingGroup.get());
    if (!shared->AddItem(group.get())) {
      Refuse(kNamePane);  // a name taken
      return false;
    }
    fView->AddEntryToDatabrowser(group.release(), nullptr);
    return true;
  }
  auto sphere = std::make_unique<TDistanceSphere>();
  sphere->Initialize();
  sphere->Copy(fWorkingSphere.get());
  // The group is set before AddItem, so the list receives the sphere already in its group.
  if (target != nullptr)
    if (auto* group = dynamic_cast<TDistanceSphereGroup*>(target->GetObject())) sphere->SetGroup(group);
  if (!shared->AddItem(sphere.get())) {
    Refuse(kNamePane);
    return false;
  }
  fView->AddEntryToDatabrowser(sphere.release(), target);
  return true;
}

// Returns true when the sheet may close, which includes the cases where there is nothing left to
// change, and false when a pane was refused and the sheet must stay open.
bool TDistanceSpheresEditorDialog::Confirm() {
  if (fView == nullptr) return true;  // its window has gone
  if (!GetControlValues()) return false;
  TDistanceSphereBase* edited = fEditedSphere != nullptr ? static_cast<TDistanceSphereBase*>(fEditedSphere)
                                                         : static_cast<TDistanceSphereBase*>(fEditedGroup);
  if (edited == nullptr) {
    if (!AddNewEntry()) return false;
  } else {
    TDynamicPlanet* body = fView != nullptr ? fView->GetPlanet() : nullptr;
    TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
    auto* shared = description != nullptr
                       ? dynamic_cast<TSharedDistanceSpheresList*>(description->GetDistanceSpheresList())
                       : nullptr;
    TDistanceSpheresDelegate* delegate = fView != nullptr ? fView->GetDelegate() : nullptr;
    // Being in the body's list or in this window's delegate is enough for the entry to count as
    // present. Nothing may be read through edited before that is known.
    const bool listed = shared != nullptr && shared->Holds(edited);
    // The entry may have gone while the sheet was up (deleted in another window).
    if (!listed && (delegate == nullptr || !delegate->Contains(edited))) return true;
    const TDistanceSphereBase* working = fWorkingSphere ? static_cast<TDistanceSphereBase*>(fWorkingSphere.get())
                                                        : static_cast<TDistanceSphereBase*>(fWorkingGroup.get());
    // A listed entry keeps its place in the body's list under its new name.
    if (listed && edited->GetEditable() && !shared->RenameEntry(edited, working->GetName())) {
      Refuse(kNamePane);
      return false;
    }
    // The copy comes after the rename: a refused name would otherwise leave the entry already
    // changed. The entry stays the same object, so rows that point to it remain valid.
    edited->Copy(working);
    // A dome controller linked to its render machines sends the change on (an unlinked one
    // has nobody to tell).
    TScene* scene = fView != nullptr ? fView->GetScene() : nullptr;
    if (TProduct::GetProduct(1)->GetIsADriftmarkProduct() && scene != nullptr && delegate != nullptr &&
        scene->AppearsToHaveConnectedToServer()) {
      TValueList list(1, 2);
      long number = 1;
      delegate->WriteToValueList(&list, number);
      TDocumentSceneServices::Get().SendOptionsViaTCP(scene, &list, false);
    }
  }
  if (TDSBrowser* browser = fView != nullptr ? fView->GetBrowser() : nullptr) {
    // A new name or radius may move the row, so the current sort column is set again before the
    // browser is redrawn.
    browser->SetSortColumn(browser->GetSortColumn());
    browser->Refresh();
  }
  return true;
}

void TDistanceSpheresEditorDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kCancel:
      CloseWindowLater(this);
      return;
    case kOK:
      // When Confirm returns false the sheet stays up for a correction. Closing is deferred
      // because this runs inside a message from one of the dialog's own controls, which must not
      // be destroyed while it is still sending.
      if (Confirm()) CloseWindowLater(this);
      return;
    case kDrawLabelPane:
      if (auto* drawLabel = dynamic_cast<LControl*>(FindPaneByID(kDrawLabelPane))) {
        // The click goes into the working sphere at once, so that a RefreshControls before OK
        // would show the same state.
        if (fWorkingSphere) fWorkingSphere->SetDrawLabel(drawLabel->GetValue() == 1);
        EnableIf(FindPaneByID(kFontPanes), drawLabel->GetValue() == 1);
      }
      return;
    default:
      return;
  }
}
