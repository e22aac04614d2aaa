/*
 * Shows one of gMouseInfo's two sets of tracking preferences in a panel's controls and writes each
 * change straight back into that set. On creation the panel sets up its columns, fills the rows
 * from the set's chooser atoms, shows the values and only then starts to listen; after that
 * ListenToMessage turns control messages into fields of the set. The set is looked up anew for
 * each message, not kept. A list shared by the panels records whose rows each one shows, so code
 * that replaces or drops a set reaches the right panels through the static methods.
 */
#include "plugins/TTrackingPanel.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/UKeyFilters.h"
#include "framework/UThemeDrawing.h"
#include "foundation/system/StListeningSuspended.h"
#include "plugins/TChooserItem.h"
#include "plugins/THUDPlugin.h"
#include "plugins/THUDPluginServices.h"
#include "render/TFontFace.h"
#include "selection/TChooserAtom.h"
#include "selection/TInfoAtomComparator.h"
#include "selection/TInfoAtomTitleComparator.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"
#include "ui/buttons/TFontPopup.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"
#include "ui/text/TComboBox.h"

namespace {

constexpr SInt16 kCheckboxMetric = 50;  // the theme's small check box width
constexpr SInt16 kCheckboxPadding = 6;
// Two digits, so the size field takes 99 at most.
constexpr SInt16 kSizeCharacters = 2;

// The style popup's items: plain, bold, italic, bold italic.
SInt32 StyleItem(long style) { return style >= 0 && style <= 3 ? SInt32(style) + 1 : 1; }

// The panels alive, in every window, each with the set whose rows it lists (none before it
// is filled): a reset of the preferences, or the plug-in going, reaches them here.
struct LivePanel {
  TTrackingPanel* panel;
  // Compared by address and never followed, so it picks out the panels to update without keeping
  // the set alive.
  const TTrackingPrefs* listed;
};
std::vector<LivePanel>& LivePanels() {
  static std::vector<LivePanel> panels;
  return panels;
}

}  // namespace

TTrackingPanel::TTrackingPanel(LStream* stream) : LView(stream) { LivePanels().push_back({this, nullptr}); }

TTrackingPanel::~TTrackingPanel() {
  // Without this the static methods would call into a deleted panel.
  std::erase_if(LivePanels(), [this](const LivePanel& live) { return live.panel == this; });
}

// Empties the rows but leaves listed as it is, so that RowsReplaced finds the same panels
// afterwards.
void TTrackingPanel::RowsBeingReplaced(const TTrackingPrefs* set) {
  if (set == nullptr) return;
  for (LivePanel& live : LivePanels())
    if (live.listed == set) live.panel->DropRows();
}

void TTrackingPanel::RowsReplaced(TTrackingPrefs* set) {
  if (set == nullptr) return;
  for (LivePanel& live : LivePanels()) {
    if (live.listed != set) continue;
    // FillRows only adds, so rows still present would be listed twice.
    live.panel->DropRows();
    live.panel->FillRows(*set);
    // ShowValues sets the very controls this panel listens to; with listening suspended, their
    // messages do not come back as edits by the user.
    StListeningSuspended quiet(*live.panel);
    live.panel->ShowValues(*set);
    live.panel->Refresh();
  }
}

void TTrackingPanel::SetGone(const TTrackingPrefs* set) {
  if (set == nullptr) return;
  for (LivePanel& live : LivePanels())
    if (live.listed == set) {
      live.panel->DropRows();
      // Later calls for this set now pass the panel over, until FillRows records a set for it
      // again.
      live.listed = nullptr;
    }
}

bool TTrackingPanel::EditsRenderMachines() {
  LView* top = this;
  while (top->GetSuperView() != nullptr) top = top->GetSuperView();
  // The topmost view's user con decides which set is edited, so the answer holds only once the
  // panel sits in its window's view tree.
  return top->GetUserCon() == kRenderMachinesUserCon;
}

TTrackingPrefs* TTrackingPanel::GetEditedSet() {
  if (gMouseInfo == nullptr) return nullptr;
  TTrackingPrefs& set = EditsRenderMachines() ? gMouseInfo->lumenvaultPrefs : gMouseInfo->prefs;
  // A set without a font counts as not ready. ShowValues and the pop-up handlers use set.font
  // unchecked on the strength of this.
  return set.font != nullptr ? &set : nullptr;
}

void TTrackingPanel::EnablePane(PaneIDT id, bool on) {
  if (LPane* pane = FindPaneByID(id)) {
    if (on)
      pane->Enable();
    else
      pane->Disable();
  }
}

void TTrackingPanel::EnableTextAltitude(bool on) {
  // The altitude and its label change together, or not at all.
  if (FindPaneByID(kTextAltitude) == nullptr || FindPaneByID(kTextAltitudeLabel) == nullptr) return;
  EnablePane(kTextAltitude, on);
  EnablePane(kTextAltitudeLabel, on);
}

void TTrackingPanel::SetUpRowColumns() {
  auto* browser = dynamic_cast<TDataBrowser*>(FindPaneByID(kRows));
  if (browser == nullptr) return;
  browser->fStriped = false;
  Rect frame{};
  browser->CalcPortFrameRect(frame);
  // The check box column gets the theme's width plus the padding and the name column the rest, at
  // least 1: a metric of 16 in a frame 200 wide gives 22 and 178.
  const SInt16 onWidth = SInt16(UThemeDrawing::GetThemeMetric(kCheckboxMetric) + kCheckboxPadding);
  const SInt16 nameWidth = SInt16(std::max(1, frame.right - frame.left - onWidth));
  browser->AddColumn(new TColumnInfo(TChooserItem::kOnColumn, LStr255(""), LStr255(""), onWidth, onWidth, onWidth,
                                     false, 0, true, false, true),
                     false);
  browser->AddColumn(new TColumnInfo(TChooserItem::kNameColumn, LStr255(""), LStr255(""), nameWidth, nameWidth,
                                     nameWidth, false, 0, false, false, true),
                     false);
  browser->SetDisclosureColumn(0);
  browser->SetComparator(nullptr, false);
  if (auto* around = dynamic_cast<LView*>(FindPaneByID(kRowsFrame)))
    around->AddAttachment(new TDataBrowserFrameAttachment(around, browser));
}

void TTrackingPanel::FillRows(TTrackingPrefs& set) {
  auto* browser = dynamic_cast<TDataBrowser*>(FindPaneByID(kRows));
  if (browser == nullptr || set.chooserAtoms == nullptr) return;
  // Recorded only after the checks above, so a panel with no browser, or a set with no atoms, is
  // not marked as listing it.
  for (LivePanel& live : LivePanels())
    if (live.panel == this) live.listed = &set;
  // Listed by title; the box keeps showing them by type.
  set.chooserAtoms->SetComparator(&TInfoAtomTitleComparator::sSingleInstance, false);
  set.chooserAtoms->Sort();
  TChooserAtom* row = nullptr;
  // Items count from 1 and the loop ends when FetchItemAt finds none at i. The rows go in while
  // the array is in title order, before it is sorted back below.
  for (ArrayIndexT i = 1; set.chooserAtoms->FetchItemAt(i, row); ++i) browser->InsertItem(new TChooserItem(row), nullptr);
  set.chooserAtoms->SetComparator(&TInfoAtomComparator::sSingleInstance, false);
  set.chooserAtoms->Sort();
}

void TTrackingPanel::DropRows() {
  if (auto* browser = dynamic_cast<TDataBrowser*>(FindPaneByID(kRows))) browser->RemoveAllRows();
}

void TTrackingPanel::FinishCreateSelf() {
  LView::FinishCreateSelf();
  TTrackingPrefs* edited = GetEditedSet();
  // Without a set to edit the panel stays bare, with no columns, rows or listeners.
  if (edited == nullptr) return;
  SetUpRowColumns();
  FillRows(*edited);
  ShowValues(*edited);
  // Comes last, so that the values just shown are not heard as changes and written back.
  ListenToControls();
}

void TTrackingPanel::ShowValues(TTrackingPrefs& set) {
  // Here and below, panes are looked up by ID and cast, so one that is absent or of another class
  // is passed over.
  auto check = [&](PaneIDT id, bool value) {
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->SetValue(value ? 1 : 0);
  };
  check(kFixedPosition, set.fixedPosition);
  // This switch is a static of THUDPlugin, not a field of the set, so panels on either set show
  // the same value.
  check(kShowOnRenderMachines, THUDPlugin::sShowHUDOnRenderMachines);
  check(kSelectableOnly, set.selectableObjectsOnly);
  check(kShowAfterDelay, set.showAfterDelay);
  check(kShowWithKeys, set.showWithKeys);
  check(kShift, set.withShift);
  check(kControl, set.withControl);
  check(kOption, set.withOption);
  check(kCommand, set.withCommand);

  auto slider = [&](PaneIDT id, double value) {
    if (auto* control = dynamic_cast<TNeoSlider*>(FindPaneByID(id))) control->SetRightValue(value, true);
  };
  slider(kMarkerScale, set.markerScale);
  slider(kTextAltitude, set.textAltitude);
  slider(kDelay, set.delayTicks);

  // The panes that depend on a check box must follow it here too, since ListenToMessage adjusts
  // them only when a message arrives.
  EnableTextAltitude(set.fixedPosition);
  EnablePane(kDelayGroup, set.showAfterDelay);
  EnablePane(kKeysGroup, set.showWithKeys);

  auto swatch = [&](PaneIDT id, const RGBColor& colour) {
    if (auto* control = dynamic_cast<TColourSwatchControl*>(FindPaneByID(id))) control->SetSwatchColor(colour);
  };
  swatch(kMarkerColour, set.markerColour);
  swatch(kTextColour, set.textColour);
  swatch(kSecondColour, set.secondColour);

  if (auto* font = dynamic_cast<TFontPopup*>(FindPaneByID(kFont))) {
    LStr255 name;
    set.font->GetFontName(name);
    font->SelectTheFont(name);
  }
  // Items count from 1 and styles from 0: bold italic, style 3, is item 4, while a style outside 0
  // to 3 shows as item 1, plain.
  if (auto* style = dynamic_cast<LPopupButton*>(FindPaneByID(kStyle))) style->SetValue(StyleItem(set.font->GetFontStyle()));
  if (auto* size = dynamic_cast<TComboBox*>(FindPaneByID(kSize))) {
    if (LEditText* field = size->GetEditField()) {
      field->SetMaxChars(kSizeCharacters);
      field->SetKeyFilter(&UKeyFilters::IntegerField_TE);
      field->SetText(std::to_string(set.font->GetFontSize()));
    }
  }
}

void TTrackingPanel::ListenToControls() {
  // Every control but the rows' browser, whose check boxes change their rows themselves.
  constexpr PaneIDT kControls[] = {kFixedPosition, kShowOnRenderMachines, kSelectableOnly, kShowAfterDelay,
                                   kShowWithKeys,  kShift,                kControl,        kOption,
                                   kCommand,       kMarkerScale,          kTextAltitude,   kDelay,
                                   kMarkerColour,  kTextColour,           kSecondColour,   kFont,
                                   kStyle,         kSize};
  // The HasListener test keeps the panel from being added to a control a second time if this runs
  // again.
  for (PaneIDT id : kControls)
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id)); broadcaster != nullptr &&
                                                                          !broadcaster->HasListener(this))
      broadcaster->AddListener(this);
}

void TTrackingPanel::FontPopupHit() {
  TTrackingPrefs* set = GetEditedSet();
  auto* font = dynamic_cast<LPopupButton*>(FindPaneByID(kFont));
  if (set == nullptr || font == nullptr) return;
  Str255 text;
  // The font is set by name, so the item's text is needed here and not its number.
  font->GetMenuItemText(SInt16(font->GetCurrentMenuItem()), text);
  set->font->SetFontName(LStr255(text));
}

void TTrackingPanel::StylePopupHit() {
  TTrackingPrefs* set = GetEditedSet();
  auto* style = dynamic_cast<LPopupButton*>(FindPaneByID(kStyle));
  if (set == nullptr || style == nullptr) return;
  const SInt32 item = style->GetValue();
  // The reverse of StyleItem: item 4 gives style 3, while item 1 or one out of range gives 0,
  // plain.
  set->font->SetFontStyle(item >= 2 && item <= 4 ? item - 1 : 0);
}

// A message's number is also the ID of the control's pane, which is how the lambdas below find the
// control to read. Each change goes into the set at once, with no step to confirm or undo it.
void TTrackingPanel::ListenToMessage(const TMessage* message) {
  TTrackingPrefs* edited = message != nullptr ? GetEditedSet() : nullptr;
  if (edited == nullptr) return;
  TTrackingPrefs& set = *edited;
  // Used by the check box cases alone; the others read a control or the colour the message
  // carries.
  const bool on = message->GetValue() != 0;
  auto colour = [&](RGBColor& field) {
    // A TColourMessage brings the colour with it; for other messages it is read from the swatch.
    if (const auto* picked = dynamic_cast<const TColourMessage*>(message)) {
      field = picked->GetColour();
    } else if (auto* control = dynamic_cast<TColourSwatchControl*>(FindPaneByID(message->GetMessage()))) {
      field = control->GetSwatchColor();
    }
  };
  auto sliderValue = [&](double& field) {
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(message->GetMessage())))
      field = slider->GetRightValue();
  };
  switch (message->GetMessage()) {
    case kTextColour:
      colour(set.textColour);
      // The title colour is derived from the text colour, so it has to be worked out again at each
      // change; secondLightColour follows secondColour in the same way.
      set.titleColour = TTrackingPrefs::Halved(set.textColour);
      break;
    case kSecondColour:
      colour(set.secondColour);
      set.secondLightColour = TTrackingPrefs::Lightened(set.secondColour);
      break;
    case kMarkerColour: colour(set.markerColour); break;
    case kDelay: sliderValue(set.delayTicks); break;
    case kMarkerScale: sliderValue(set.markerScale); break;
    case kTextAltitude: sliderValue(set.textAltitude); break;
    case kFixedPosition:
      set.fixedPosition = on;
      EnableTextAltitude(on);
      break;
    case kShowWithKeys:
      set.showWithKeys = on;
      EnablePane(kKeysGroup, on);
      break;
    case kShowAfterDelay:
      set.showAfterDelay = on;
      EnablePane(kDelayGroup, on);
      break;
    case kShift: set.withShift = on; break;
    case kControl: set.withControl = on; break;
    case kOption: set.withOption = on; break;
    case kCommand: set.withCommand = on; break;
    case kSelectableOnly: set.selectableObjectsOnly = on; break;
    case kFont: FontPopupHit(); break;
    case kStyle: StylePopupHit(); break;
    case kSize:
      if (auto* size = dynamic_cast<TComboBox*>(FindPaneByID(kSize))) {
        Str255 text;
        size->GetDescriptor(text);
        // A Str255 holds its length in byte 0 and need not end in a zero, so the text is copied by
        // length before strtol reads it: a length of 2 followed by '1' and '2' gives 12.
        const std::string digits(reinterpret_cast<const char*>(text + 1), text[0]);
        set.font->SetFontSize(std::strtol(digits.c_str(), nullptr, 10));  // empty: 0
      }
      break;
    case kShowOnRenderMachines:
      THUDPlugin::sShowHUDOnRenderMachines = on;
      // gMouseInfo cannot be null here, since GetEditedSet returned a set above.
      if (!on) gMouseInfo->RemoveHUDSelectionFromLumenvaultViaValueList();
      break;
    default:
      break;
  }
  // Reached after every case, default included, so a change to lumenvaultPrefs is sent on at once,
  // while a change to the other set sends nothing from here.
  if (EditsRenderMachines()) THUDPluginServices::Get().SendIdenticalPrefsToLumenvault();
}
