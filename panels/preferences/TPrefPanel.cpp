/*
 * Connects the controls of a preferences page with the preference lists. FinishCreateSelf fills
 * the controls from the dialog's working list, driven by a table of rows, and listens to them;
 * rows marked kCustom go through switch statements instead. A changed control arrives in
 * ListenToMessage, which has HandleChange write the new value into a small list of changes and
 * passes that list to ExecutePrefs, for this application or for the render machine. A key needs
 * matching conversions in FillControls and in the change handlers, or its value would shift when a
 * page is opened and edited.
 */
#include "panels/preferences/TPrefPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/URegistrar.h"
#include "layers/solar_system/TPlanetColours.h"
#include "panels/preferences/PreferenceKeys.h"
#include "panels/preferences/TPrefPanelRows.h"
#include "panels/preferences/TClearStarCacheCompletion.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "panels/preferences/TRestartCompletion.h"
#include "render/TOpenGLDrawer.h"
#include "render/TStarDrawer.h"
#include "render/UDrawingUtils.h"
#include "ui/alerts/UModalDialogs.h"
#include "foundation/system/UStandardURLArgs.h"
#include "ui/controls/THelpButton.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using prefpanel::EKind;
using prefpanel::EType;
using prefpanel::SRow;

namespace {

using preferencekeys::kGeneralKeys;
constexpr SInt16 kPlanetKeys = 10105;
using preferencekeys::kAdvancedKeys;
using preferencekeys::kDefaultAzimuthKey;
using preferencekeys::kNightViewingKey;
using preferencekeys::kSidePanelTabsKey;
using preferencekeys::kSwapIntervalKey;
using preferencekeys::kUseFrameRateKey;

// Doubles are written in fixed-point style with 18 decimals.
constexpr char kFixed = 1;
constexpr short kDecimals = 18;

// The orbit-brightness slider's fixed-point scale (65538, as the stored values have it).
constexpr double kOrbitBrightnessScale = 65538.0;

constexpr SInt32 kMovieSettingsCommand = 6125;
constexpr SInt32 kCheckForUpdatesCommand = 8054;

TPreferencesDialogServices& Services() { return TPreferencesDialogServices::Get(); }

// Checks that the pane found under a row's identifier has the class the row's kind needs.
// FillControls relies on it: after a match it uses the control, slider and field pointers, and
// static casts, without testing them again. A new kind therefore needs its case here; without one
// the answer is false and the row is skipped.
bool KindMatches(EKind kind, LPane* pane) {
  switch (kind) {
    case EKind::kSwitch:
    case EKind::kInverted:
    case EKind::kChoice:
    case EKind::kButton:
      return dynamic_cast<LControl*>(pane) != nullptr;
    case EKind::kEditNumber:
    case EKind::kEditText:
      return dynamic_cast<LEditText*>(pane) != nullptr;
    case EKind::kSlider:
      return dynamic_cast<TNeoSlider*>(pane) != nullptr;
    case EKind::kDial:
      return dynamic_cast<TCircularSlider*>(pane) != nullptr;
    case EKind::kColour:
      return dynamic_cast<TColourSwatchControl*>(pane) != nullptr;
    case EKind::kPopup:
      return dynamic_cast<LPopupButton*>(pane) != nullptr;
    case EKind::kBroadcaster:
      return dynamic_cast<LBroadcaster*>(pane) != nullptr;
  }
  return false;
}

// Answers false when the list yields no Boolean for the key, and then leaves on as it was, so that
// callers can keep the control as laid out. Only a stored 1 counts as on.
bool IsOn(const TValueList& list, SInt16 listID, SInt16 index, bool& on) {
  unsigned char value = 0;
  if (!list.GetBoolean(listID, index, value)) return false;
  on = value == 1;
  return true;
}

// The application's current value of a switch, or fallback when it has none.
bool ApplicationSwitch(SInt16 list, SInt16 index, bool fallback) {
  // The text is compared with "Yes", which is what the change handlers of 'SiPW' and 'FrRq' write.
  // Other text reads as off; fallback serves only when the application has no value at all.
  LStr255 text;
  if (!Services().GetApplicationPreference(list, index, text)) return fallback;
  return text == LStr255("Yes");
}

std::string Text(const LString& s) { return ToStdString(s); }

// Only web addresses go to the browser: an address read from the string lists that names
// another scheme (a file, a program) is not opened.
bool IsWebAddress(const LStr255& url) {
  std::string text = Text(url);
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

// Panes that a switch enables when it is on and disables when it is off; atCreation: also
// when the page is created.
struct SDependent {
  PaneIDT sw;
  PaneIDT dependent;
  // False leaves the dependent as the layout or its own row sets it. HandleChange does not look at
  // this flag.
  bool atCreation;
};
constexpr SDependent kDependents[] = {
    {'Anim', 'AniD', true}, {'Upda', 'UpdD', true}, {'PlSh', 'PlGp', true}, {'NtMp', 'CLGp', true},
    {'AnFi', 'sFis', true}, {'PolY', 'FaSt', false}, {'MuSa', 'SaLv', false},
};

// The brightness sliders that SetControlValues sets: left and right knob keys (0: none),
// and whether dome editions end the slider at magnitude 10.
struct SBrightness {
  PaneIDT pane;
  SInt16 left;
  SInt16 right;
  bool domeMaximum;
};
// The numbers are keys of the general section. Where a slider has two knobs, the right key is the
// left one plus 1, and HandleSpecialChange counts on that when it writes the pair.
constexpr SBrightness kBrightness[] = {
    {'MiMa', 72, 73, true}, {'Rang', 0, 74, false},  {'Blen', 0, 75, false},
    {'StCo', 0, 60, false}, {'PlMM', 112, 113, true}, {'PlRg', 0, 114, false},
    {'PlBl', 0, 115, false}, {'PlCo', 0, 116, false}, {'SnSc', 0, 118, false},
};
constexpr double kDomeMaximum = 10.0;

}  // namespace

TPrefPanel::TPrefPanel(LStream* stream) : LView(stream) {}

// The listener base leaves every control before the view base deletes them.
TPrefPanel::~TPrefPanel() = default;

void TPrefPanel::RegisterClass() { URegistrar::RegisterClass<TPrefPanel>(class_ID); }

// The row table is walked in full for a page that holds only some of its panes, so a null result
// is normal and callers must test for it.
LPane* TPrefPanel::Find(PaneIDT id) { return FindPaneByID(id); }

// A pane the page does not have is passed over, so callers may name optional panes such as 'FrTx'
// without looking for them first.
void TPrefPanel::EnablePane(PaneIDT id, bool on) {
  LPane* pane = Find(id);
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

// ---------------------------------------------------------------------------------------
// Creation

void TPrefPanel::FinishCreateSelf() {
  LView::FinishCreateSelf();
  // In a window that is not a TPreferenceDialog, or with a dialog that has no working list, the
  // controls stay as laid out and no listener is added, so changing them stores nothing through
  // this page.
  fPrefDialog = dynamic_cast<TPreferenceDialog*>(GetWindow());
  if (fPrefDialog == nullptr) return;
  TValueList* working = fPrefDialog->GetPreferencesValueList();
  if (working == nullptr) return;
  FillControls(*working);
  // Looked up once for RedrawPreview; null on a page without a preview.
  fPreviewPane = Find('Demo');
  SetControlValues(working);
}

// Copies the stored value of each row's pane into the control and adds the page as its listener. A
// key the list lacks leaves the control as laid out. Where the listener is added after the value,
// setting the value cannot come back to this page as a change; kListenFirst and a few custom rows
// reverse that order.
void TPrefPanel::FillControls(TValueList& working) {
  TProduct* edition = TProduct::GetProduct(false);
  auto listen = [this](LPane* pane) {
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane)) broadcaster->AddListener(this);
  };
  // Gives the switch's state at the time of the call. A row that asks, as 'SaLv' does for 'MuSa',
  // sees the stored state only if the switch's row was filled before it.
  auto switchOn = [this](PaneIDT id) {
    auto* control = dynamic_cast<LControl*>(Find(id));
    return control != nullptr && control->GetValue() == 1;
  };

  for (const SRow& row : prefpanel::Rows()) {
    LPane* pane = Find(row.pane);
    if (pane == nullptr || !KindMatches(row.kind, pane)) continue;
    auto* control = dynamic_cast<LControl*>(pane);
    auto* slider = dynamic_cast<TNeoSlider*>(pane);
    auto* field = dynamic_cast<LEditText*>(pane);

    if ((row.effects & prefpanel::kBrightness) != 0 || row.kind == EKind::kButton ||
        row.kind == EKind::kBroadcaster) {
      listen(pane);  // the brightness sliders are set last, by SetControlValues
      continue;
    }
    if ((row.effects & prefpanel::kCustom) == 0) {
      if ((row.effects & prefpanel::kListenFirst) != 0) listen(pane);
      bool on = false;
      SInt32 number = 0;
      double value = 0.0;
      RGBColor colour{0, 0, 0};
      LStr255 text;
      switch (row.kind) {
        case EKind::kSwitch:
          if (IsOn(working, row.list, row.index, on)) control->SetValue(on ? 1 : 0);
          break;
        case EKind::kInverted:
          if (IsOn(working, row.list, row.index, on)) control->SetValue(on ? 0 : 1);
          break;
        case EKind::kChoice:
          if (working.GetInt32(row.list, row.index, number)) control->SetValue(number);
          break;
        case EKind::kEditNumber:
          if (working.GetInt32(row.list, row.index, number)) {
            // Keeps the low 16 bits, as HandleChange does when it writes the field back: 70000 is
            // shown as 4464.
            if (row.type == EType::kInt16) number = SInt16(number);
            field->SetText(std::to_string(number));
          }
          break;
        case EKind::kEditText:
          if (working.Get(row.list, row.index, text)) field->SetDescriptor(text);
          break;
        case EKind::kSlider:
          if (working.GetDouble(row.list, row.index, value)) slider->SetRightValue(value, true);
          break;
        case EKind::kColour:
          if (working.GetRGB(row.list, row.index, &colour))
            static_cast<TColourSwatchControl*>(pane)->SetSwatchColor(colour);
          break;
        default:
          break;
      }
      if ((row.effects & prefpanel::kListenFirst) == 0) listen(pane);
      if ((row.effects & prefpanel::kKeyboardTarget) != 0 && field != nullptr) {
        // The field claims the keyboard while the page is being made, so with several such rows
        // the last one filled is the last to claim it.
        field->SelectAll();
        LCommander::SwitchTarget(field);
      }
    } else {
      bool on = false;
      SInt32 number = 0;
      double value = 0.0;
      LStr255 text;
      switch (row.pane) {
        case 'Azim':
          // The list holds degrees and the dial takes radians: 90 becomes about 1.5708. The change
          // handler converts back.
          if (working.GetDouble(row.list, row.index, value))
            static_cast<TCircularSlider*>(pane)->SetRightValue(value * M_PI / 180.0, true);
          listen(pane);
          SetDefaultAzimuthLabel();
          break;
        // With a slider maximum of 100, a rate of 0.25 puts the knob at sqrt(0.25 * 100 * 100) =
        // 50. The change handler inverts this: 50 * 50 / 100 / 100 = 0.25.
        case 'ElSt':
          // The knob moves with the square root of the rate, so that slow rates get room.
          if (working.GetDouble(row.list, row.index, value))
            slider->SetRightValue(std::sqrt(value * 100.0 * slider->GetMaxValueDouble()), true);
          listen(pane);
          break;
        case 'Live':
        case 'Shad':
        case 'MuSa':
        case 'BEdi':
        case 'Mrkr':
        case 'FrRq':
          if (row.pane == 'BEdi' || row.pane == 'Mrkr') {
            // Without the enclosure plug-in the switch stays as laid out, disabled.
            if (!Services().HasEnclosurePlugin()) {
              control->Disable();
              listen(pane);
              break;
            }
          }
          if (IsOn(working, row.list, row.index, on)) control->SetValue(on ? 1 : 0);
          listen(pane);
          if (row.pane == 'Shad') EnablePane('ShGp', control->GetValue() == 1);
          if (row.pane == 'FrRq' && Find('FrGp') != nullptr) {
            // The group can be used only in the edition whose product character is 'd'. In another
            // edition, or with none, the switch still shows its stored value but is disabled
            // together with the group and 'FrTx'.
            if (edition != nullptr && edition->GetProductChar() == 'd') {
              EnablePane('FrGp', control->GetValue() == 1);
            } else {
              EnablePane('FrGp', false);
              control->Disable();
              EnablePane('FrTx', false);
            }
          }
          break;
        case 'ZoSt':
          // The slider shows a hundred times the stored number: 0.25 stands at 25.
          if (working.GetDouble(row.list, row.index, value)) slider->SetRightValue(value * 100.0, true);
          listen(pane);
          break;
        case 'Real':
          // The fraction is cut off, not rounded: 12.9 is shown as 12.
          if (working.GetDouble(row.list, row.index, value)) field->SetText(std::to_string(SInt32(std::trunc(value))));
          listen(pane);
          field->SelectAll();
          LCommander::SwitchTarget(field);
          break;
        case 'Undo':
          if (working.GetInt32(row.list, row.index, number)) field->SetText(std::to_string(number));
          listen(pane);
          break;
        case 'Dist':
          // This control counts its choices from 1, so off is 1 and on is 2; the change handler
          // stores on for 2.
          if (IsOn(working, row.list, row.index, on)) control->SetValue(on ? 2 : 1);
          listen(pane);
          break;
        case kMarkOrbitPointsSwitch:
          if (IsOn(working, row.list, row.index, on)) control->SetValue(on ? 1 : 0);
          listen(pane);
          break;
        case kOrbitBrightnessSlider:
          // The stored integer is divided by the scale, so 32769 puts the knob at 0.5. The change
          // handler multiplies by the same scale and cuts off the fraction.
          if (working.GetInt32(row.list, row.index, number)) slider->SetRightValue(number / kOrbitBrightnessScale, true);
          listen(pane);
          break;
        case 'Colo': {
          RGBColor colour{0, 0, 0};
          if (working.GetRGB(row.list, row.index, &colour))
            static_cast<TColourSwatchControl*>(pane)->SetSwatchColor(colour);
          listen(pane);
          break;
        }
        case 'FrRa':
          if (working.GetDouble(row.list, row.index, value)) slider->SetRightValue(value, true);
          listen(pane);
          break;
        case 'StIm':
          FillStarImagePopup(working);
          break;
        case 'Tilt':
          // The slider has two knobs with a key each, 98 for the left and 99 for the right, so
          // both are named here instead of taking the row's single key.
          if (working.GetDouble(kAdvancedKeys, 99, value)) slider->SetRightValue(value, true);
          if (working.GetDouble(kAdvancedKeys, 98, value)) slider->SetLeftValue(value, true);
          listen(pane);
          break;
        case 'sFis':
          // On a page without the 'AnFi' switch the slider is disabled and gets neither a value
          // nor a listener.
          if (Find('AnFi') == nullptr) {
            pane->Disable();
            break;
          }
          if (working.GetDouble(row.list, row.index, value)) slider->SetRightValue(value, true);
          EnablePane('sFis', switchOn('AnFi'));
          listen(pane);
          break;
        case 'AISh': {
          if (IsOn(working, row.list, row.index, on)) control->SetValue(on ? 1 : 0);
          listen(pane);
          // Whether the switch is visible depends on the edition, which must both allow the image
          // and have its data; whether it is enabled then depends on 'Shad'. When hidden, it still
          // holds its stored value and has its listener.
          if (edition != nullptr && edition->AllowAllSkyImage() && edition->HasAllSkyImageData()) {
            pane->Show();
            EnablePane('AISh', switchOn('Shad'));
          } else {
            pane->Disable();
            pane->Hide();
          }
          break;
        }
        case 'SaLv':
          // The level is brought into 1 to 3 for display only: 0 selects 1 and 8 selects 3, while
          // the list keeps its number.
          if (working.GetInt32(row.list, row.index, number)) control->SetValue(std::clamp<SInt32>(number, 1, 3));
          listen(pane);
          EnablePane('SaLv', switchOn('MuSa'));
          break;
        case 'SdHe':
          // The switch is disabled and hidden whatever the list holds, and gets neither a value
          // nor a listener.
          pane->Disable();
          pane->Hide();
          break;
        case 'VSyn':
          // This key is an integer, not a Boolean. A positive number shows as on, zero and
          // negative numbers as off, and a change writes back just 1 or 0.
          if (working.GetInt32(row.list, row.index, number)) control->SetValue(number > 0 ? 1 : 0);
          listen(pane);
          break;
        // 'CHst' and 'CPrt' copy the text of 'SHst' and 'SPrt' as it stands at this moment, so
        // those two have to come earlier in the row table for their stored values to appear here.
        case 'CHst':
          listen(pane);
          if (auto* host = dynamic_cast<LEditText*>(Find('SHst'))) field->SetText(host->GetText());
          break;
        case 'CPrt':
          listen(pane);
          if (auto* port = dynamic_cast<LEditText*>(Find('SPrt'))) field->SetText(port->GetText());
          break;
        case 'SiPW':
          if (edition != nullptr && edition->GetIsADriftletProduct()) {
            pane->Hide();
            break;
          }
          // Read from the application's preferences, not from the working list, and turned round:
          // a stored "Yes" clears the switch, while "No" or no value sets it.
          control->SetValue(ApplicationSwitch(kAdvancedKeys, kSidePanelTabsKey, false) ? 0 : 1);
          listen(pane);
          break;
        // From here to 'GrCr' the values are live program state instead of entries of the working
        // list, and the change handlers write them straight back there.
        case 'InHe':
          control->SetValue(THelpButton::sUseInternetHelp ? 1 : 0);
          listen(pane);
          break;
        case 'OvrT':
          control->SetValue(Services().OverrideBackground() ? 1 : 0);
          listen(pane);
          break;
        case 'BgCr':
        case 'FgCr':
        case 'GrCr': {
          RGBColor colour{0, 0, 0};
          const auto which = row.pane == 'BgCr'   ? TPreferencesDialogServices::kOverrideBackground
                             : row.pane == 'FgCr' ? TPreferencesDialogServices::kFont
                                                  : TPreferencesDialogServices::kGroupFont;
          Services().GetThemeColour(which, colour);
          static_cast<TColourSwatchControl*>(pane)->SetSwatchColor(colour);
          listen(pane);
          break;
        }
        default:
          listen(pane);
          break;
      }
    }
    // Runs once the switch has its stored value. A dependent with a row of its own may have its
    // state set there as well, as 'sFis' does.
    for (const SDependent& d : kDependents) {
      if (d.sw == row.pane && d.atCreation && control != nullptr) EnablePane(d.dependent, control->GetValue() == 1);
    }
  }
  EnablePane('OpDi', true);
}

// Offers one item for each subfolder of a data folder and selects the one named by key 72; if the
// stored name matches none, the first item is selected. The listener is added after the menu is
// rebuilt and set, so that work is not reported to the page. The early returns add no listener.
void TPrefPanel::FillStarImagePopup(TValueList& working) {
  auto* popup = dynamic_cast<LPopupButton*>(Find('StIm'));
  if (popup == nullptr) return;
  LStr255 chosen;
  working.Get(kAdvancedKeys, 72, chosen);
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, 5001, 17, false, folder)) {
    popup->Hide();
    return;
  }
  std::vector<LFile> children;
  if (!folder.GetChildren(children)) {
    // No children: an empty folder still gets its one selection; a folder that cannot be
    // read leaves the popup as laid out.
    std::string path;
    // The overloads taking an error code report a file system failure through it instead of
    // throwing, so a bad folder cannot break off the making of the page.
    std::error_code error;
    if (!folder.GetFileSystemPath(path) || !std::filesystem::is_directory(path, error)) return;
    std::filesystem::directory_iterator probe(path, error);
    if (error) return;
  }
  const LStr255 context(10093, 27);
  // The items from the layout are removed only now, so the returns above leave them in place.
  popup->DeleteAllMenuItems();
  SInt32 item = 0;
  SInt32 selected = 1;
  for (const LFile& child : children) {
    if (!child.RepresentsFolder()) continue;
    const LStr255 name = child.GetFileName();
    LStr255 text = name;
    LStr255 translated;
    if (gUniversalTranslator != nullptr && gUniversalTranslator->TranslateName(context, name, translated)) {
      // A translation that translates back to another folder's name would be ambiguous.
      LStr255 back;
      const bool twice = gUniversalTranslator->TranslateName(context, translated, back);
      // A folder "A" with the translation "B" is shown as "B" when "B" translates back to "A" or
      // has no translation, and as "A" when "B" translates to something else.
      text = twice && back.CompareTo(name) != 0 ? name : translated;
    }
    popup->AppendMenu(text);
    // Only appended folders are counted, so item equals the menu position, which starts at 1. The
    // comparison below uses the folder's own name, because that is what the preference holds.
    ++item;
    if (name.CompareTo(chosen) == 0) selected = item;
  }
  popup->SetValue(selected);
  popup->AddListener(this);
}

// ---------------------------------------------------------------------------------------
// Brightness sliders and the azimuth label

void TPrefPanel::SetControlValues(TValueList* list) {
  // Works on any list: the working list when the page is made, and in RestoreDefaults the change
  // list, which holds only some of these keys. A knob whose key is missing from the list is left
  // where it is.
  if (list == nullptr) return;
  TProduct* edition = TProduct::GetProduct(false);
  const bool dome = edition != nullptr && edition->GetIsADomeProduct();
  for (const SBrightness& b : kBrightness) {
    auto* slider = dynamic_cast<TNeoSlider*>(Find(b.pane));
    if (slider == nullptr) continue;
    const bool limit = dome && b.domeMaximum;
    // The slider's end is lowered before the knobs are set. In a dome edition a right value of 12
    // is then shown as 10, while the list keeps 12.
    if (limit) slider->fMaximum = kDomeMaximum;
    double value = 0.0;
    if (b.left != 0 && list->GetDouble(kGeneralKeys, b.left, value)) slider->SetLeftValue(value, true);
    if (list->GetDouble(kGeneralKeys, b.right, value)) slider->SetRightValue(limit ? std::min(value, kDomeMaximum) : value, true);
    slider->Refresh();
  }
}

// Takes the azimuth from the application's stored preference, in degrees, and not from the dial
// beside the label. The dial serves only when there is no such record, and 0 when the page has no
// dial either. Text that is not a number also counts as 0, since strtod then returns 0.
void TPrefPanel::SetDefaultAzimuthLabel() {
  LStr255 text;
  double degrees = 0.0;
  if (Services().GetApplicationPreference(kGeneralKeys, kDefaultAzimuthKey, text)) {
    degrees = std::strtod(Text(text).c_str(), nullptr);
  } else if (auto* dial = dynamic_cast<TCircularSlider*>(Find('Azim'))) {
    degrees = dial->GetAngle() * 180.0 / M_PI;  // no application record: what the page shows
  }
  ShowAzimuthLabel(degrees * M_PI / 180.0);
}

// The label names the direction the view faces: azimuths run the other way round from the
// dial's angle.
void TPrefPanel::ShowAzimuthLabel(double azimuthRadians) {
  LPane* label = Find('AziV');
  if (label == nullptr) return;
  LStr255 direction;
  // An azimuth of 90 degrees, about 1.5708, is passed as 2 pi minus that, about 4.7124 or 270
  // degrees. An azimuth of 0 is passed as a full turn.
  UStrings::AzimuthToCompassDirection(2.0 * M_PI - azimuthRadians, direction, 1);
  label->SetDescriptor(direction);
  label->Refresh();
  label->UpdatePort();
}

void TPrefPanel::RedrawPreview() {
  if (fPreviewPane == nullptr) return;
  fPreviewPane->Refresh();
  fPreviewPane->UpdatePort();
}

// Called after a theme colour or the background override changes, for the top document window as
// well as for the window that holds this page.
void TPrefPanel::RefreshWindows() {
  Services().RefreshTopDocumentWindow();
  if (LPane* top = GetTopSuperView(); top != nullptr) top->Refresh();
}

// ---------------------------------------------------------------------------------------
// Changes

void TPrefPanel::ListenToMessage(const TMessage* message) {
  // A broadcaster that is being destroyed reports here too; that is no change of value, so it is
  // dropped before a list is made.
  if (message == nullptr || message->GetMessage() == msg_BroadcasterDied) return;
  // The list lives only for this call, so whatever receives its address through ExecutePrefs must
  // not keep it.
  TValueList changes(1, 2);
  HandleChange(*message, changes);
  // The application turns night viewing on or off from this key whenever it reads a list.
  if (message->GetMessage() != 'Nvis')
    changes.SetBoolean(kAdvancedKeys, kNightViewingKey, Services().IsNightViewing() ? 1 : 0, 0);
  // Reached even if HandleChange found no row or wrote nothing; the list then carries just the
  // night-viewing key.
  ExecutePrefs(&changes);
}

// The message number picks the row, the row's kind decides how the value enters the list, and then
// the dependents and the row's effects follow. These effects run before ListenToMessage calls
// ExecutePrefs. Only kReadAtOnce gives the application the new value ahead of that, so it has to
// stay in front of the redraws.
void TPrefPanel::HandleChange(const TMessage& message, TValueList& changes) {
  const SRow* row = prefpanel::FindRow(message.GetMessage());
  if (row == nullptr) return;
  if ((row->effects & prefpanel::kCustom) != 0) {
    HandleSpecialChange(message, changes);
    return;
  }
  // The control itself: the message's pane, or the page's pane of that identifier.
  LPane* pane = message.GetAssociatedPane();
  if (pane == nullptr || pane->GetPaneID() != row->pane) pane = Find(row->pane);
  // A pane of the wrong class counts as missing. The switch, inverted and choice kinds still store
  // their value, because they need only the message; the kinds that read the pane write nothing.
  if (pane != nullptr && !KindMatches(row->kind, pane)) pane = nullptr;
  const SInt32 value = SInt32(message.GetValue());
  auto* slider = dynamic_cast<TNeoSlider*>(pane);
  auto* field = dynamic_cast<LEditText*>(pane);

  switch (row->kind) {
    case EKind::kSwitch:
      changes.SetBoolean(row->list, row->index, value == 1 ? 1 : 0, 0);
      break;
    case EKind::kInverted:
      // Mirrors the filling: a control value of 0 is stored as 1, and other values as 0.
      changes.SetBoolean(row->list, row->index, value == 0 ? 1 : 0, 0);
      break;
    case EKind::kChoice:
      changes.SetInt32(row->list, row->index, value, 0);
      break;
    case EKind::kEditNumber:
      if (field == nullptr) break;
      if (row->type == EType::kInt16)
        changes.SetInt16(row->list, row->index, SInt16(field->GetValue()), 0);
      else
        changes.SetInt32(row->list, row->index, field->GetValue(), 0);
      break;
    case EKind::kEditText:
      if (field != nullptr) changes.Set(row->list, row->index, field->GetText(), 0);
      break;
    case EKind::kSlider:
      if (slider == nullptr) break;
      // An integer key gets the knob's value with the fraction cut off, so 7.9 is stored as 7.
      if (row->type == EType::kInt32)
        changes.SetInt32(row->list, row->index, SInt32(std::trunc(slider->GetRightValue())), 0);
      else
        changes.SetDouble(row->list, row->index, slider->GetRightValue(), kFixed, kDecimals, 0);
      break;
    case EKind::kColour:
      if (auto* well = dynamic_cast<TColourSwatchControl*>(pane)) {
        const RGBColor colour = well->GetSwatchColor();
        changes.SetRGB(row->list, row->index, &colour, 0);
      }
      break;
    default:
      break;
  }

  for (const SDependent& d : kDependents) {
    if (d.sw == row->pane) EnablePane(d.dependent, value == 1);
  }
  if ((row->effects & prefpanel::kReadAtOnce) != 0) ReadAtOnce(changes);
  if ((row->effects & prefpanel::kRedrawPreview) != 0) RedrawPreview();
  if ((row->effects & prefpanel::kRefreshViews) != 0) Services().RefreshAllScenes(false);
  if ((row->effects & prefpanel::kRedrawViews) != 0) Services().RefreshAllScenes(true);
  // Passes true while the slider is being tracked and false otherwise, also when the pane is not a
  // slider.
  if ((row->effects & prefpanel::kRedrawWhileDragging) != 0)
    Services().RefreshAllScenes(slider != nullptr && slider->IsTracking());
}

// Handles the rows whose value is converted, goes to several keys or acts on the program directly.
// It answers false for an identifier without a case, and HandleChange does not use that answer.
bool TPrefPanel::HandleSpecialChange(const TMessage& message, TValueList& changes) {
  const PaneIDT id = message.GetMessage();
  // Used below without a null test, because HandleChange has already found this row; another
  // caller would have to make sure of that first.
  const SRow* row = prefpanel::FindRow(id);
  const SInt32 value = SInt32(message.GetValue());
  const bool on = value == 1;
  LPane* pane = Find(id);
  auto* slider = dynamic_cast<TNeoSlider*>(pane);
  auto* field = dynamic_cast<LEditText*>(pane);
  auto redrawWhileDragging = [slider] { Services().RefreshAllScenes(slider != nullptr && slider->IsTracking()); };

  switch (id) {
    case 'Azim':
      if (auto* dial = dynamic_cast<TCircularSlider*>(pane)) {
        changes.SetDouble(kGeneralKeys, kDefaultAzimuthKey, dial->GetAngle() * 180.0 / M_PI, kFixed, kDecimals, 0);
        // The label takes the dial's angle directly. SetDefaultAzimuthLabel would read the
        // application's record, which does not have the new value until ExecutePrefs has run.
        ShowAzimuthLabel(dial->GetAngle());
      }
      break;
    case 'ElSt':
      if (slider != nullptr) {
        const double knob = slider->GetRightValue();
        const double rate = knob * knob / slider->GetMaxValueDouble() / 100.0;
        changes.SetDouble(kGeneralKeys, 42, rate, kFixed, kDecimals, 0);
        // Key 43 is derived from the rate and has to be written along with it: a rate of 0.25
        // gives 0.25 / 1.25 = 0.2. For rates from 0 up the result stays below 1.
        changes.SetDouble(kGeneralKeys, 43, rate / (rate + 1.0), kFixed, kDecimals, 0);
      }
      break;
    case 'Live':
      // With the option key the switch stands for continuous tracking instead.
      changes.SetBoolean(kGeneralKeys, IsOptionKeyDown() ? 34 : 47, on ? 1 : 0, 0);
      break;
    case 'ZoSt':
      if (slider != nullptr)
        changes.SetDouble(kGeneralKeys, 50, slider->GetRightValue() / 100.0, kFixed, kDecimals, 0);
      break;
    case 'Real':
      if (field != nullptr) changes.SetDouble(kGeneralKeys, 52, double(field->GetValue()), kFixed, kDecimals, 0);
      break;
    case 'Undo':
      // Less than 2 is never stored. A field showing 0 keeps its text; only the stored number is
      // raised.
      if (field != nullptr) changes.SetInt32(kGeneralKeys, 53, std::max<SInt32>(field->GetValue(), 2), 0);
      break;
    case 'Dist':
      changes.SetBoolean(kGeneralKeys, 65, value == 2 ? 1 : 0, 0);
      break;
    case 'MiMa':
    case 'PlMM':
      if (slider != nullptr) {
        const SInt16 left = id == 'MiMa' ? 72 : 112;
        changes.SetDouble(kGeneralKeys, left, slider->GetLeftValue(), kFixed, kDecimals, 0);
        changes.SetDouble(kGeneralKeys, SInt16(left + 1), slider->GetRightValue(), kFixed, kDecimals, 0);
      }
      redrawWhileDragging();
      break;
    case 'Blen':
    case 'PlBl':
      // The stored value is held within 0 to 1, so a knob at 1.3 stores 1.0.
      if (slider != nullptr)
        changes.SetDouble(kGeneralKeys, row->index, std::clamp(slider->GetRightValue(), 0.0, 1.0), kFixed, kDecimals, 0);
      redrawWhileDragging();
      break;
    case kMarkOrbitPointsSwitch:
      // One switch writes three keys, so they agree after a change; FillControls reads only the
      // key given in the row.
      for (SInt16 index : {15, 16, 14}) changes.SetBoolean(kPlanetKeys, index, on ? 1 : 0, 0);
      break;
    case kOrbitBrightnessSlider:
      if (slider != nullptr)
        changes.SetInt32(kPlanetKeys, 17, SInt32(std::trunc(slider->GetRightValue() * kOrbitBrightnessScale)), 0);
      break;
    case 'BEdi':
    case 'Mrkr':
      changes.SetBoolean(kAdvancedKeys, row->index, on ? 1 : 0, 0);
      break;
    case 'Colo':
      // Without a plug-in manager the colour is not stored, though the swatch goes on showing it.
      if (auto* well = dynamic_cast<TColourSwatchControl*>(pane); well != nullptr && Services().HasPluginManager()) {
        const RGBColor colour = well->GetSwatchColor();
        changes.SetRGB(kAdvancedKeys, 23, &colour, 0);
      }
      break;
    case 'FrRq': {
      changes.SetBoolean(kAdvancedKeys, kUseFrameRateKey, on ? 1 : 0, 0);
      EnablePane('FrGp', on);
      // The sky views idle at the new rate at once; the application's own switch changes
      // only when it reads the list.
      LStr255 old;
      const bool hadOld = Services().GetApplicationPreference(kAdvancedKeys, kUseFrameRateKey, old);
      Services().SetApplicationPreference(kAdvancedKeys, kUseFrameRateKey, LStr255(on ? "Yes" : "No"));
      Services().RecomputeFrameRates();
      // Where an old value existed, the new one was lent only for RecomputeFrameRates and is taken
      // back here. Where there was none, the new text stays in the record.
      if (hadOld) Services().SetApplicationPreference(kAdvancedKeys, kUseFrameRateKey, old);
      break;
    }
    case 'FrRa':
      if (slider != nullptr) {
        LStr255 text;
        // Stores the number as the slider words it: the value is turned into text and the leading
        // whole number is read back, so the text "29.97" gives 29 and text without leading digits
        // gives 0.
        slider->ValueToString(slider->GetRightValue(), text);
        changes.SetDouble(kAdvancedKeys, 49, double(std::strtol(Text(text).c_str(), nullptr, 10)), kFixed, kDecimals, 0);
      }
      break;
    case 'StIm':
      ChooseStarImages(changes);
      break;
    case 'Tilt':
      if (slider != nullptr) {
        changes.SetDouble(kAdvancedKeys, 98, slider->GetLeftValue(), kFixed, kDecimals, 0);
        changes.SetDouble(kAdvancedKeys, 99, slider->GetRightValue(), kFixed, kDecimals, 0);
      }
      break;
    case 'sFis':
      if (slider != nullptr) {
        changes.SetDouble(kAdvancedKeys, 114, slider->GetRightValue(), kFixed, kDecimals, 0);
        // The application reads the value now, and ListenToMessage passes the same list on
        // afterwards, so reading it twice must do no harm.
        ReadAtOnce(changes);
      }
      break;
    case 'Shad':
      changes.SetBoolean(kAdvancedKeys, 156, on ? 1 : 0, 0);
      if (Find('ShGp') != nullptr) {
        if (LPane* allSky = Find('AISh'); allSky != nullptr) {
          TProduct* edition = TProduct::GetProduct(false);
          // This is the test FillControls makes for 'AISh'. The two have to agree, or the first
          // change of 'Shad' would alter whether the switch is visible.
          if (edition != nullptr && edition->AllowAllSkyImage() && edition->HasAllSkyImageData())
            allSky->Show();
          else
            allSky->Hide();
        }
        EnablePane('ShGp', on);
      }
      Services().RefreshAllScenes(false);
      break;
    case 'AISh':
      changes.SetBoolean(kAdvancedKeys, 165, on ? 1 : 0, 0);
      Services().RefreshAllScenes(false);
      break;
    case 'MuSa':
      changes.SetBoolean(kAdvancedKeys, 168, on ? 1 : 0, 0);
      EnablePane('SaLv', on);
      // The question is put only when the switch goes on while the drawer has no multisample
      // buffer. The change itself is passed on by ExecutePrefs after this call returns, whatever
      // the answer.
      if (on && !TOpenGLDrawer::sMultisampleBuffer) AskRestart();
      break;
    case 'SaLv':
      changes.SetInt32(kAdvancedKeys, 169, value, 0);
      break;
    case 'SdHe':
      changes.SetBoolean(kAdvancedKeys, 179, on ? 1 : 0, 0);
      if (pane != nullptr) {
        pane->Disable();
        pane->Hide();
      }
      Services().RefreshAllScenes(false);
      break;
    case 'VSyn':
      changes.SetInt32(kAdvancedKeys, kSwapIntervalKey, on ? 1 : 0, 0);
      // Besides entering the change list, the value is set directly in the application's
      // preferences, as text and ahead of ExecutePrefs.
      Services().SetApplicationPreference(kAdvancedKeys, kSwapIntervalKey, LStr255(on ? "1" : "0"));
      break;
    case 'CPrt':
      if (field != nullptr) changes.SetInt32(kAdvancedKeys, 77, field->GetValue(), 0);
      break;
    case 'CHst':
      break;  // read, not stored
    case 'SiPW':
      // The reverse of the filling: a cleared switch stores "Yes". The value goes directly to the
      // application's preferences and not into the change list.
      Services().SetApplicationPreference(kAdvancedKeys, kSidePanelTabsKey, LStr255(value == 0 ? "Yes" : "No"));
      break;
    case 'InHe':
      THelpButton::sUseInternetHelp = on;
      break;
    case 'OvrT':
      Services().SetOverrideBackground(on);
      RefreshWindows();
      break;
    case 'BgCr':
    case 'FgCr':
    case 'GrCr':
      if (auto* well = dynamic_cast<TColourSwatchControl*>(pane)) {
        const auto which = id == 'BgCr'   ? TPreferencesDialogServices::kOverrideBackground
                           : id == 'FgCr' ? TPreferencesDialogServices::kFont
                                          : TPreferencesDialogServices::kGroupFont;
        Services().SetThemeColour(which, well->GetSwatchColor());
      }
      RefreshWindows();
      break;
    case 'Movi':
      Services().ObeyApplicationCommand(kMovieSettingsCommand);
      break;
    case 'Noww':
      Services().ObeyApplicationCommand(kCheckForUpdatesCommand);
      break;
    case 'StIf':
      OpenWebPage(23);
      break;
    case 'GtID':
      OpenWebPage(24);
      break;
    case 'MoGL':
      OpenWebPage(17);
      break;
    case 'ClCa':
      AskClearCaches();
      break;
    case 'ClMo':
      Services().RemoveAll3DModels();
      break;
    case 'DefR':
    case 'DefP':
      RestoreDefaults(id, changes);
      break;
    default:
      return false;
  }
  return true;
}

void TPrefPanel::ChooseStarImages(TValueList& changes) {
  auto* popup = dynamic_cast<LPopupButton*>(Find('StIm'));
  if (popup == nullptr) return;
  TStarDrawer::DumpStarImages();
  Str255 item;
  popup->GetMenuItemText(SInt16(popup->GetValue()), item);
  LStr255 name(item);
  // The menu shows the folder's name in the user's language; the preference keeps the name.
  LStr255 translated;
  // The context has to be the one FillStarImagePopup uses, (10093, 27). If no translation is
  // found, the menu text itself is stored.
  if (gUniversalTranslator != nullptr && gUniversalTranslator->TranslateName(LStr255(10093, 27), name, translated))
    name = translated;
  changes.Set(kAdvancedKeys, 72, name, 0);
  Services().RefreshAllScenes(true);
}

// Writes factory values into the change list and then sets the brightness sliders from that same
// list. For 'DefR' the values reach the application only when ListenToMessage passes the list on.
// For 'DefP' the shared planet colours are reset at once and then copied into the list; without a
// planet colour object nothing is added.
void TPrefPanel::RestoreDefaults(SInt32 button, TValueList& changes) {
  if (button == 'DefR') {
    // The star sizes' factory values.
    changes.SetBoolean(kGeneralKeys, 56, 0, 0);
    changes.SetDouble(kGeneralKeys, 60, 0.5, kFixed, kDecimals, 0);
    changes.SetDouble(kGeneralKeys, 72, 0.1, kFixed, kDecimals, 0);
    changes.SetDouble(kGeneralKeys, 73, 9.0, kFixed, kDecimals, 0);
    changes.SetDouble(kGeneralKeys, 74, 16.0, kFixed, kDecimals, 0);
    changes.SetDouble(kGeneralKeys, 75, 0.8, kFixed, kDecimals, 0);
  } else if (gPlanetColours != nullptr) {
    gPlanetColours->UseFactoryDefaults();
    gPlanetColours->WriteToValueList(&changes);
  }
  changes.fRecording = false;
  SetControlValues(&changes);
  Refresh();
  Services().RefreshAllScenes(true);
}

void TPrefPanel::OpenWebPage(SInt16 index) {
  LStr255 url(10031, index);
  UStandardURLArgs::Replace(url);
  // Tested after Replace has worked on the text, so it is the final address that is judged. An
  // address with another scheme ends the call silently.
  if (!IsWebAddress(url)) return;
  Services().OpenURL(url);
}

void TPrefPanel::ReadAtOnce(TValueList& changes) {
  // The key goes in here as well as in ListenToMessage, because this reading comes earlier and the
  // application would otherwise get a list without the current night-viewing state.
  changes.SetBoolean(kAdvancedKeys, kNightViewingKey, Services().IsNightViewing() ? 1 : 0, 0);
  changes.fRecording = false;
  Services().ReadPrefsFromValueList(changes);
  changes.fRecording = true;
}

void TPrefPanel::AskRestart() {
  if (fPrefDialog == nullptr) return;
  UModalDialogs::AskUserSheet(10032, LStr255(10032, 18), LStr255(10032, 19), 90, 91, 32767,
                              new TRestartCompletion(fPrefDialog), fPrefDialog);
}

void TPrefPanel::AskClearCaches() {
  LWindow* window = GetWindow();
  if (window == nullptr) return;
  // The completion is not kept here: it deletes itself once the sheet is answered, and it is what
  // starts the deletion of the files.
  UModalDialogs::AskUserSheet(10030, LStr255(10030, 77), LStr255(10030, 78), 79, 32766, 32767,
                              new TClearStarCacheCompletion(window), window);
}

// ---------------------------------------------------------------------------------------
// Applying

void TPrefPanel::ExecutePrefs(TValueList* changes) {
  // The dialog that holds the page decides who gets the changes: the client instance's pages
  // change this application, the server instance's pages the render machine. For a dialog that is
  // neither, nothing is applied, so the static instance pointers must be set before a control can
  // change.
  if (changes == nullptr || fPrefDialog == nullptr) return;
  if (fPrefDialog == TPreferenceDialog::sClientInstance) {
    changes->fRecording = false;
    Services().ReadPrefsFromValueList(*changes);
  } else if (fPrefDialog == TPreferenceDialog::sServerInstance) {
    TPreferenceDialog::ReadLumenvaultPlanetShaderPref(changes);
    // One dome message: the header announcing preferences, then the change list; this
    // machine's preferences stay as they are.
    TValueList header(1, 2);
    header.Set(10193, 6, LStr255(10194, 1), 0);
    LStr255 host;
    Services().GetRenderMachineHost(host);
    TProduct* edition = TProduct::GetProduct(false);
    TDomeMessage message;
    message.host = host;
    // With no edition the port is 0, and the message is still handed over.
    message.port = edition != nullptr ? edition->GetRemoteServerPortNumber() : 0;
    message.replyPort = Services().GetControllerPort();
    // The message holds plain pointers to the local header and to the caller's list, so both must
    // outlive the SendDomeMessage call.
    message.first = &header;
    message.third = changes;
    Services().SendDomeMessage(message);
  }
}
