/*
 * Runs the panel around the solar-weather tree: it wires up the panes and buttons, fills the
 * browser, keeps the buttons in step with the selection and turns button messages into actions on
 * the selected image. FinishCreateSelf finds the panes before SetScene fills the rows, and
 * ReadPreferences must have read the stored selection before that first fill for it to take
 * effect. Whether slides can be shown decides which set of buttons is used; the answer is kept in
 * fCanShowSlides, which UpdateButtons reads. The group states and the slide folder check are
 * shared by all panels of the run.
 */
#include "internet/solar_weather/TSolarWeatherPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LScrollerView.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarItemComparator.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherImagePane.h"
#include "internet/solar_weather/TSolarWeatherStatusPane.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// The groups' open states, kept between runs with the preferences.
TValueList& GroupStates() {
  static TValueList states(true, 2);
  return states;
}

// An empty prefix matches nothing; otherwise every key of the preferences would pass as a group
// state and be copied.
bool IsGroupStateKey(const LStr255& key) {
  const LStr255 prefix(TSolarItem::kGroupOpenStrings, TSolarItem::kGroupOpenItem);
  return prefix.Length() > 0 && key.Length() >= prefix.Length() &&
         std::equal(prefix.ConstTextPtr(), prefix.ConstTextPtr() + prefix.Length(), key.ConstTextPtr());
}

// Asked once a run, as the slide folder is looked for only once.
int gSlideFolderChecked = -1;  // -1 not yet, else the answer

// Either of two parent folders will do. Each is joined with the solar-weather folder's name by a
// slash and looked up in the data folder; the first one found ends the search. A parent whose
// string is empty is skipped, since its path would start with the slash.
bool SlideFolderExists() {
  const LStr255 weather(TSolarObjectItem::kFolderStrings, TSolarObjectItem::kFolderItem);
  for (const auto& [list, item] : {std::pair<SInt16, SInt16>{TSolarWeatherPanel::kSlideFolderStrings,
                                                             TSolarWeatherPanel::kSlideFolderItem},
                                   std::pair<SInt16, SInt16>{TSolarWeatherPanel::kOtherSlideFolderStrings,
                                                             TSolarWeatherPanel::kOtherSlideFolderItem}}) {
    LStr255 path(list, item);
    if (path.Length() == 0) continue;
    path.Append("/");
    path.Append(weather);
    LFile folder;
    if (UOptions::GetNamedFolder(TFolderModel::kDataLocation, path, false, folder)) return true;
  }
  return false;
}

}  // namespace

TSolarWeatherPanel::TSolarWeatherPanel(LStream* stream) : TPanel(stream) {}

TSolarWeatherPanel::~TSolarWeatherPanel() = default;

// Puts the shared answer back to -1, so the next CanShowImagesAsSlides on a dome edition looks for
// the folder again.
void TSolarWeatherPanel::ForgetSlideFolderCheck() { gSlideFolderChecked = -1; }

// Without a dome edition the answer is no and the folder is not looked for, so the shared answer
// stays untouched. Call this before UpdateButtons, which reads fCanShowSlides rather than asking
// again.
bool TSolarWeatherPanel::CanShowImagesAsSlides() {
  const TProduct* edition = TProduct::GetProduct(false);
  if (edition == nullptr || !edition->GetIsADomeProduct()) {
    fCanShowSlides = 0;
    return false;
  }
  if (gSlideFolderChecked < 0) gSlideFolderChecked = SlideFolderExists() ? 1 : 0;
  fCanShowSlides = UInt8(gSlideFolderChecked);
  return fCanShowSlides != 0;
}

void TSolarWeatherPanel::FinishCreateSelf() {
  TPanel::FinishCreateSelf();
  fImagePane = dynamic_cast<TSolarWeatherImagePane*>(FindPaneByID(kImagePane));
  if (fImagePane != nullptr) fImagePane->SetPanel(this);
  fStatusPane = dynamic_cast<TSolarWeatherStatusPane*>(FindPaneByID(kStatusPane));
  if (fStatusPane != nullptr) fStatusPane->SetPanel(this);
  fBrowser = dynamic_cast<TSolarBrowser*>(FindPaneByID(kBrowserPane));
  if (fBrowser != nullptr) {
    // The browser scrolls inside a scroller of its frame.
    LScrollerView::WrapView(fBrowser);
    fBrowser->SetParentPanel(this);
  }
  const bool slides = CanShowImagesAsSlides();
  const PaneIDT plain[] = {kRefreshButton, kZoomButton};
  const PaneIDT withSlides[] = {kShowSlideButton, kRemoveSlideButton, kRefreshSlideButton, kRemoveAllButton};
  // Only the buttons of the set in use report to the panel; their messages arrive in
  // ListenToMessage.
  if (slides) {
    for (PaneIDT id : withSlides)
      if (LControl* button = FindButton(id)) button->AddListener(this);
  } else {
    for (PaneIDT id : plain)
      if (LControl* button = FindButton(id)) button->AddListener(this);
  }
}

LControl* TSolarWeatherPanel::FindButton(PaneIDT id) { return dynamic_cast<LControl*>(FindPaneByID(id)); }

void TSolarWeatherPanel::SetScene(TScene* scene) {
  TPanel::SetScene(scene);
  if (scene == nullptr) return;
  // Rows and selection come first, because UpdateButtons below reads the selected image.
  FillBrowser();
  if (CanShowImagesAsSlides()) {
    if (LPane* plain = FindPaneByID(kPlainButtonsView)) {
      plain->Disable();
      plain->Hide();
    }
    if (LPane* slides = FindPaneByID(kSlideButtonsView)) {
      slides->Enable();
      slides->Show();
    }
  }
  UpdateButtons();
}

void TSolarWeatherPanel::FillBrowser() {
  // Rows already there are kept, so a later scene neither rebuilds the tree nor moves the
  // selection.
  if (fBrowser == nullptr || fBrowser->GetItems().GetCount() > 0) return;
  FillRows();
  // A name column width kept from an earlier run gives way to the browser's width.
  fBrowser->FitNameColumn();
}

void TSolarWeatherPanel::FillRows() {
  StDataBrowserDeferAdjustment deferral(fBrowser);
  fBrowser->RefreshWithHeader();
  fBrowser->SetComparator(new TSolarItemComparator, true);
  // A browser that has the name column is taken to have both, so a refill adds none twice. The
  // name column starts at the frame width less the 20 of the info column, but not below 10: a
  // width of 300 gives 280, one of 25 gives 10.
  if (fBrowser->FindColumn(TSolarItem::kNameColumn) == nullptr) {
    SDimension16 size;
    fBrowser->GetFrameSize(size);
    fBrowser->AddColumn(new TColumnInfo(TSolarItem::kNameColumn, LStr255(kColumnTitles, kNameTitleItem),
                                        LStr255(kColumnMenuTitles, kNameTitleItem), 10, 1000,
                                        SInt16(std::max(10, size.width - 20)), false, 0, false, false, true),
                        true);
    fBrowser->AddColumn(new TColumnInfo(TSolarItem::kInfoColumn, LStr255(kColumnTitles, kInfoTitleItem),
                                        LStr255(kColumnMenuTitles, kInfoTitleItem), 20, 20, 20, false, 0, false, false,
                                        true),
                        true);
    fBrowser->SetDisclosureColumn(TSolarItem::kNameColumn);
  }
  fBrowser->CreateFromFile();
  TSolarItem* selected = nullptr;
  if (!fBrowser->FindItemByID(sDefaultSelectionRankID, selected) || selected->IsContainer()) {
    // A group found by the stored ID selects nothing; an unknown ID selects the first image.
    selected = selected == nullptr ? fBrowser->GetFirstNonContainerItem() : nullptr;
  }
  if (selected != nullptr) {
    // Walks up from the row to the root and opens each group, so that the selected row is not
    // hidden in a closed one.
    for (TDataBrowserItem* parent = selected->GetParent(); parent != nullptr; parent = parent->GetParent())
      parent->SetContainerOpen(true);
    fBrowser->SelectItem(selected);
  }
}

LCommander* TSolarWeatherPanel::GetTargetWeShouldUse() {
  return fBrowser != nullptr ? static_cast<LCommander*>(fBrowser) : nullptr;
}

// The flag stops an endless loop: if the browser hands the key back to the panel while handling
// it, this second call goes to LCommander instead of to the browser again.
bool TSolarWeatherPanel::HandleKeyPress(const EventRecord& event) {
  if (fBrowser != nullptr && !fForwardingKey) {
    fForwardingKey = true;
    const bool handled = fBrowser->HandleKeyPress(event);
    fForwardingKey = false;
    return handled;
  }
  return LCommander::HandleKeyPress(event);
}

TSolarObjectItem* TSolarWeatherPanel::GetSelectedImage() const {
  return fBrowser != nullptr ? dynamic_cast<TSolarObjectItem*>(fBrowser->GetSelectedItem()) : nullptr;
}

void TSolarWeatherPanel::ShowButton(PaneIDT id, bool shown, bool enabled) {
  LControl* button = FindButton(id);
  if (button == nullptr) return;
  if (shown)
    button->Show();
  else
    button->Hide();
  if (enabled && shown)
    button->Enable();
  else
    button->Disable();
}

// A refresh needs only an image row, as it fetches the picture; zoom and show need one already
// read. Show and remove exclude each other through the slide position the browser holds for the
// image, and remove appears only with a spherical screen.
void TSolarWeatherPanel::UpdateButtons() {
  TSolarObjectItem* image = GetSelectedImage();
  const bool picture = image != nullptr && image->HasPicture();
  const bool placed = image != nullptr && fBrowser != nullptr && fBrowser->HoldsSlidePosition(image);
  const bool slides = fCanShowSlides != 0;
  if (!slides) {
    ShowButton(kRefreshButton, true, image != nullptr);
    ShowButton(kZoomButton, true, picture);
    return;
  }
  const TProduct* edition = TProduct::GetProduct(false);
  const bool spherical = edition != nullptr && edition->HasSphericalScreen();
  ShowButton(kShowSlideButton, true, picture && !placed);
  ShowButton(kRefreshSlideButton, true, image != nullptr);
  ShowButton(kRemoveSlideButton, spherical, picture && placed);
  ShowButton(kRemoveAllButton, true, fBrowser != nullptr && fBrowser->AnySlidePositionTaken());
}

void TSolarWeatherPanel::RefreshPanes() {
  if (fBrowser != nullptr) fBrowser->Refresh();
  if (fImagePane != nullptr) fImagePane->Refresh();
  if (fStatusPane != nullptr) fStatusPane->Refresh();
}

void TSolarWeatherPanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  TSolarObjectItem* image = GetSelectedImage();
  switch (message->GetMessage()) {
    case kRefreshButton:
    case kRefreshSlideButton:
      // The download is only queued here, so the panes are redrawn without waiting for the new
      // image.
      if (image != nullptr) image->AsyncDownloadImage();
      RefreshPanes();
      break;
    case kZoomButton:
      if (image != nullptr) TImageViewerWindow::ShowImageWindow(image);
      break;
    case kShowSlideButton:
      if (image != nullptr) image->ShowImageAsSlideInSky();
      UpdateButtons();
      break;
    case kRemoveSlideButton:
      if (image != nullptr) image->RemoveImageSlideFromSky();
      UpdateButtons();
      break;
    case kRemoveAllButton:
      // The loop runs over a copy of the positions, because the removals change the browser's own
      // list while it is walked.
      if (fBrowser != nullptr) {
        // Each holder in turn: removing frees its place.
        for (const SolarSlideItem& place : std::vector<SolarSlideItem>(fBrowser->GetSlidePositions()))
          if (place.fItem != nullptr) place.fItem->RemoveImageSlideFromSky();
      }
      UpdateButtons();
      break;
    case kSlideRemovedMessage: {
      LStr255 name;
      // The name comes from a hook; when none is set or it gives no name, no place is freed. The
      // holder is found by slide name, not by selection, since the removed slide may belong to
      // another row.
      if (fBrowser != nullptr && sSlideNameGetter != nullptr &&
          sSlideNameGetter(message, name)) {
        if (TSolarObjectItem* holder = fBrowser->FindSlideHolder(name)) fBrowser->FreeSlidePosition(holder);
      }
      UpdateButtons();
      break;
    }
    case kSlideAddedMessage:
      UpdateButtons();
      break;
    default:
      break;
  }
}

void TSolarWeatherPanel::ReadPreferences(TValueList* list) {
  // Set before the null check, so the rows have their list of states even when there are no
  // preferences to read.
  TSolarItem::SetPreferenceList(&GroupStates());
  if (list == nullptr) return;
  for (const TValuePair* pair : list->GetPairs()) {
    LStr255 key, value;
    pair->GetLabel(key);
    if (!IsGroupStateKey(key)) continue;
    pair->GetValue(value);
    GroupStates().Set(key, value, false);
  }
  SInt32 id = 0;
  if (list->GetInt32(kPreferenceKeys, kSelectionKey, id)) sDefaultSelectionRankID = id;
  // An answer outside 0 to 2 is ignored: a stored 3 leaves the current answer in force.
  SInt32 place = TSolarObjectItem::kPlaceNotAsked;
  if (list->GetInt32(kPlaceKeyStrings, kPlaceKey, place) && place >= TSolarObjectItem::kPlaceNotAsked &&
      place <= TSolarObjectItem::kPlaceRefused)
    TSolarObjectItem::SetPlaceAnswer(place);
}

void TSolarWeatherPanel::WritePreferences(TValueList* list) {
  if (list == nullptr) return;
  list->SetInt32(kPreferenceKeys, kSelectionKey, sDefaultSelectionRankID, false);
  list->SetInt32(kPlaceKeyStrings, kPlaceKey, TSolarObjectItem::GetPlaceAnswer(), false);
  // The states go in beside the other preferences; ReadPreferences picks them out again by their
  // key prefix.
  for (const TValuePair* pair : GroupStates().GetPairs()) {
    LStr255 key, value;
    pair->GetLabel(key);
    pair->GetValue(value);
    list->Set(key, value, false);
  }
}
