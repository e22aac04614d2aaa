/*
 * Shows one object's log entries and keeps each entry's file in step with the panes.
 * SetCurrentEnclosure is the centre: it saves the entry on show, clears the panes, clones the new
 * entry, reads its file into fValueList and fills the panes from that. SaveEnclosure goes the
 * other way, from panes to list to file. Because a save needs both the list and the current entry,
 * dropping the list first is how edits are thrown away. Open windows are kept in sLogViewList,
 * which is used to find a window again and to place the next one.
 */
#include "observing/log/TLogView.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "equipment/TBarlow.h"
#include "equipment/TEquipment.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TFocalPointBaseItem.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "observing/log/UNarrowedEquipment.h"
#include "foundation/containers/LArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UFileUtilities.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPopupButton.h"
#include "framework/LTextEditView.h"
#include "framework/LUndoer.h"
#include "framework/URegistrar.h"
#include "framework/WindowPosition.h"
#include "location/TLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogBrowsers.h"
#include "observing/log/TPictureFileItem.h"
#include "observing/log/ULogsChanged.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

// The kinds of equipment as EquipmentLists numbers them, both for the user's own lists and for
// those kept in an entry.
constexpr long kTelescopes = 1, kEyepieces = 2, kBarlows = 3, kReducers = 4, kFinders = 5, kCCDs = 6, kDSLRs = 7,
               kBinoculars = 8, kFilters = 9, kViewOtherEquipment = 10;
constexpr short kDateDigits = 18;
// The window's texts (string list 10281): the title (5, "@1" the object) and no place (6).
constexpr SInt16 kViewLogTextStrings = 10281, kViewTitleItem = 5, kViewNoPlaceItem = 6;
// The scales of seeing (10207: item n is seeing n) and transparency (10208: item n + 1 is
// stored transparency n).
constexpr SInt16 kViewSeeingScale = 10207, kViewTransparencyScale = 10208;
// The place key (10089, 1) and the column titles (10155) and their menu texts (10205).
constexpr SInt16 kViewPlaceKeys = 10089, kViewPlaceItem = 1;
// One item number serves both lists, so a column's title and its menu text must sit at the same
// place in each.
constexpr SInt16 kViewColumnTitles = 10155, kViewColumnMenuTexts = 10205, kViewNameColumnItem = 28, kViewAdapterColumnItem = 31;
constexpr PaneIDT kViewEquipmentFrame = 'dbf1', kViewAttachmentsFrame = 'dbf2', kViewEntriesFrame = 'dbf4';
// How far down and to the right each new window is set from the one before.
constexpr SInt16 kViewWindowOffset = 20;

// Gives null for a null view, for a pane that is not there and for a pane of another type, so
// callers need a single test.
template <class T>
T* FindLogPane(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

// A layout without the frame pane simply gets no focus ring.
void AttachLogFocusRing(LView* window, PaneIDT frameID, TDataBrowser* browser) {
  if (auto* frame = FindLogPane<LView>(window, frameID)) frame->AddAttachment(new TDataBrowserFrameAttachment(frame, browser));
}

// Fills a popup with the items of a string list, from the first up to the first empty one or
// the list's end.
void FillLogScale(LPopupButton* popup, SInt16 list) {
  // A popup that already has items is left as it is, so filling it again cannot double the scale.
  if (popup == nullptr || popup->CountMenuItems() > 0) return;
  const SInt16 count = CountIndStrings(list);
  for (SInt16 item = 1; item <= count; ++item) {
    const LStr255 text(list, item);
    if (text.Length() == 0) break;
    popup->AppendMenu(text);
  }
}

// The pointers are borrowed: they hold only while the vector's items live.
template <class T>
std::vector<const TEquipment*> ViewPointers(const std::vector<std::unique_ptr<T>>& items) {
  std::vector<const TEquipment*> out;
  for (const auto& item : items) out.push_back(item.get());
  return out;
}

}  // namespace

// The open log windows in the order they were made; the constructor adds a window and the
// destructor takes it out.
std::vector<TLogView*> TLogView::sLogViewList;
// When this is null, or returns null, SavedPosition falls back on a record of its own.
TLogView::PositionSource TLogView::sSavedPositionSource = nullptr;
TLogView::ExportFileChooser TLogView::sExportFileChooser = nullptr;

// Builds the starting list of a new entry: object, date, place, default conditions and all the
// user's equipment of the kinds below. The caller owns the result. A null scene leaves out the
// place, a null object leaves out the object, and a null entry gives the date 0.
TValueList* TLogView::CreateNewLogValueList(TLogEnclosure* entry, TScene* scene, TSelection* object) {
  auto list = std::make_unique<TValueList>(1, 2);
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (object != nullptr) object->WriteToValueList(list.get(), 1);
  list->SetDouble(kLogStrings, kDateItem, entry != nullptr ? entry->fDate : 0.0, 1, kDateDigits, 0);
  if (situation != nullptr && situation->GetLocation() != nullptr)
    situation->GetLocation()->WriteToValueList(list.get());
  list->fRecording = true;
  list->SetDouble(kLogStrings, kDurationItem, kNewDuration, 1, kDateDigits, 0);
  list->SetInt16(kLogStrings, kSeeingItem, kNewSeeing, 0);
  list->SetInt16(kLogStrings, kTransparencyItem, kNewTransparency, 0);

  const std::vector<const TEquipment*> telescopes = EquipmentLists::UserList(kTelescopes);
  EquipmentLists::WriteEquipmentToValueList(*list, telescopes);
  // Every eyepiece and camera once for every telescope, linked to it; the numbers of a kind
  // run on from one telescope to the next.
  long next[3] = {1, 1, 1};
  // The index k ties together the kind, its items in focal[k] and the next free number in next[k].
  const long focalKinds[3] = {kEyepieces, kCCDs, kDSLRs};
  std::vector<const TEquipment*> focal[3];
  for (int k = 0; k < 3; ++k) focal[k] = EquipmentLists::UserList(focalKinds[k]);
  // With two telescopes and three eyepieces, the first pass writes eyepieces 1 to 3 linked to the
  // first telescope and moves next[0] to 4; the second writes 4 to 6 linked to the second and
  // moves it to 7. Starting again from 1 would overwrite the first telescope's set.
  for (const TEquipment* telescope : telescopes) {
    // The link is set on the items of the user's own list, not on copies, which is why the const
    // is cast away here and the links are taken off again after the loop.
    auto* scope = dynamic_cast<TTelescope*>(const_cast<TEquipment*>(telescope));
    for (int k = 0; k < 3; ++k) {
      for (const TEquipment* item : focal[k])
        if (auto* point = dynamic_cast<TFocalPointBase*>(const_cast<TEquipment*>(item))) point->SetTelescope(scope);
      next[k] = EquipmentLists::WriteEquipmentToValueList(*list, focal[k], next[k]);
    }
  }
  // Leaves the user's equipment unlinked; otherwise each item would go on pointing at the last
  // telescope.
  for (auto& items : focal)
    for (const TEquipment* item : items)
      if (auto* point = dynamic_cast<TFocalPointBase*>(const_cast<TEquipment*>(item))) point->SetTelescope(nullptr);

  for (long kind : {kBarlows, kReducers, kFinders, kBinoculars})
    EquipmentLists::WriteEquipmentToValueList(*list, EquipmentLists::UserList(kind));
  // Filters and other equipment share one run of numbers.
  EquipmentLists::WriteEquipmentToValueList(*list, EquipmentLists::UserList(kFilters));
  list->fRecording = false;
  return list.release();
}

// True only when the save reports no error.
bool TLogView::WriteEntryFile(TValueList& list, LFile& file) {
  const std::string text = ValueListText::MakeText(list, ValueListText::kStringList, 7);
  return UFileUtilities::SafeSaveData(file, text.data(), long(text.size())) == noErr;
}

// Any part of a minute is dropped: 0.03 days is 43.2 minutes and gives 43.
long TLogView::DurationMinutes(double days) { return long(days * 1440.0); }

// Durations are stored in days, so 90 minutes is kept as 0.0625.
double TLogView::DurationDays(long minutes) { return double(minutes) * (1.0 / 1440.0); }

// Seeing and transparency come back just as stored. The step of one between a stored transparency
// and its item number is left to the callers.
TLogView::Fields TLogView::ReadFields(const TValueList& list) {
  Fields fields;
  double days = 0.0;
  list.GetDouble(kLogStrings, kDurationItem, days);
  fields.minutes = DurationMinutes(days);
  list.GetInt16(kLogStrings, kSeeingItem, fields.seeing);
  list.GetInt16(kLogStrings, kTransparencyItem, fields.transparency);
  return fields;
}

void TLogView::WriteFields(TValueList& list, const Fields& fields) {
  list.SetDouble(kLogStrings, kDurationItem, DurationDays(fields.minutes), 1, kDateDigits, 0);
  list.SetInt16(kLogStrings, kSeeingItem, fields.seeing, 0);
  list.SetInt16(kLogStrings, kTransparencyItem, fields.transparency, 0);
}

// An empty path, a missing file and a file that raises an LException while it is read all give
// null, so callers have one case to handle. Other exceptions pass through.
std::unique_ptr<TValueList> TLogView::ReadEntryFile(LFile& file) {
  if (file.IsPathEmpty() || !file.FileOrFolderExists()) return nullptr;
  try {
    return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, 1));
  } catch (const LException&) {
    // A damaged file reads as none.
    return nullptr;
  }
}

// Pictures are stored under the attachment key with 1, 2, 3 and so on added. Reading stops at the
// first number that is missing, empty or unreadable, so with 1, 2 and 4 stored the last is not
// seen. SaveEnclosure therefore numbers them without gaps.
std::vector<LFile> TLogView::ReadAttachments(const TValueList& list) {
  std::vector<LFile> files;
  for (long n = 1;; ++n) {
    LStr255 key(kLogStrings, kAttachmentItem);
    key += LStr255(n);
    LStr255 value;
    if (!list.Get(key, value) || value.Length() == 0) break;
    // A path as the list writes files now, or the older "volume, directory, name".
    LFile file;
    // The older form begins with the volume's number, so a leading digit or minus sign points to
    // it: "-100, 512, Moon" is tried that way first. If that fails, the value is still tried as a
    // path.
    const unsigned char first = value.ConstTextPtr()[0];
    FSSpec older;
    if ((first == '-' || (first >= '0' && first <= '9')) && list.GetFSSpec(key, older)) {
      file = LFile(older);
    } else if (!list.GetLFile(key, file)) {
      break;
    }
    if (file.IsPathEmpty()) break;
    files.push_back(file);
  }
  return files;
}

// The "no place" text is set first, so each early return leaves a usable name.
void TLogView::GetPlaceName(TValueList& list, LStr255& name) {
  name = LStr255(kViewLogTextStrings, kViewNoPlaceItem);
  LStr255 value;
  if (!list.Get(LStr255(kViewPlaceKeys, kViewPlaceItem), value)) return;
  TSituation* situation = TSituation::GetCalculatingSituation();
  if (situation == nullptr) return;
  // The location is read through the calculating situation, which afterwards holds what the list
  // gave it. Callers cannot count on its former place.
  situation->ReadFromValueList(&list, false);
  if (TLocation* location = situation->GetLocation()) location->GetLocationName(name, 0);
}

// ---------------------------------------------------------------- the window

void TLogView::RegisterClasses() {
  // These have to be registered before ShowLogWindowForSelection reads the window's layout, which
  // makes its panes by class ID.
  URegistrar::RegisterClass<TLogView>(class_ID);
  URegistrar::RegisterClass<TLogEnclosureBrowser>(TLogEnclosureBrowser::class_ID);
  URegistrar::RegisterClass<TLogAttachmentsBrowser>(TLogAttachmentsBrowser::class_ID);
  URegistrar::RegisterClass<TLogBackgroundView>(TLogBackgroundView::class_ID);
}

TLogView::TLogView(LStream* stream) : LWindow(stream) {
  sLogViewList.push_back(this);
  AddAttachment(new LUndoer);
}

// The position is noted for the next window, then the shown entry is saved. Both happen here
// because the window and its panes are still whole until the base class's destructor runs.
TLogView::~TLogView() {
  WindowPosition& saved = SavedPosition();
  Rect content;
  GetContentRect(content);
  saved.fRect = QDRect(content.top, content.left, content.bottom, content.right);
  saved.fSaved = false;
  saved.fStandard = false;
  SetCurrentEnclosure(nullptr);
  sLogViewList.erase(std::remove(sLogViewList.begin(), sLogViewList.end(), this), sLogViewList.end());
  fValueList.reset();
}

// The fallback record is static, so it is shared by all log windows and lasts until the program
// ends.
WindowPosition& TLogView::SavedPosition() {
  static WindowPosition sOwnRecord;
  WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr;
  return saved != nullptr ? *saved : sOwnRecord;
}

// Prepares what does not depend on the object. The entries browser is left to SetSelection, since
// its rows need the object's key.
void TLogView::FinishCreateSelf() {
  if (auto* panels = FindLogPane<LMultiPanelView>(this, kPanelsPane)) {
    // The panels are made before anything else so that the lookups further down can find the panes
    // inside them.
    panels->CreateAllPanels();
    // The panels are made hidden; the one the tabs name shows from the start, not only after
    // the user clicks another tab.
    UInt16 shown = 1;
    // Tab values count from 1, as the panels do; with no tabs, or a value of 0, the first panel is
    // shown.
    if (auto* tabs = FindLogPane<LControl>(this, kTabsPane)) {
      tabs->AddListener(panels);
      if (tabs->GetValue() > 0) shown = UInt16(tabs->GetValue());
    }
    panels->SwitchToPanel(shown, false);
  }
  // Clicks on these five buttons arrive in ListenToMessage, told apart by pane ID.
  for (PaneIDT id : {kExportButton, kAddPictureButton, kRemovePictureButton, kRemoveEntryButton, kAddEntryButton})
    if (auto* button = FindLogPane<LControl>(this, id)) button->AddListener(this);
  FillLogScale(FindLogPane<LPopupButton>(this, kSeeingPane), kViewSeeingScale);
  FillLogScale(FindLogPane<LPopupButton>(this, kTransparencyPane), kViewTransparencyScale);

  fEquipmentBrowser = FindLogPane<TDataBrowser>(this, kEquipmentPane);
  if (fEquipmentBrowser != nullptr) {
    AttachLogFocusRing(this, kViewEquipmentFrame, fEquipmentBrowser);
    // Each time adjustment is deferred in this file, the same block turns it back on; an early
    // return between the two would leave it off.
    fEquipmentBrowser->SetDeferAdjustment(true);
    fEquipmentBrowser->AddColumn(new TColumnInfo(TGenericEquipmentItem::kNameColumn,
                                                 LStr255(kViewColumnTitles, kViewNameColumnItem),
                                                 LStr255(kViewColumnMenuTexts, kViewNameColumnItem), 25, 400, 180, true, 0,
                                                 true, true, true),
                                 true);
    fEquipmentBrowser->AddColumn(new TColumnInfo(TFocalPointBaseItem::kAccessoryColumn,
                                                 LStr255(kViewColumnTitles, kViewAdapterColumnItem),
                                                 LStr255(kViewColumnMenuTexts, kViewAdapterColumnItem), 25, 200, 200, false,
                                                 0, false, true, true),
                                 true);
    fEquipmentBrowser->SetDeferAdjustment(false);
    fEquipmentBrowser->SetDisclosureColumn(TGenericEquipmentItem::kNameColumn);
    fEquipmentBrowser->fReserveDisclosureSpace = false;
    // The equipment rows are worked by their check boxes, so selecting one has no use.
    fEquipmentBrowser->fSelectable = false;
    fEquipmentBrowser->fStriped = false;
  }
  fAttachmentsBrowser = FindLogPane<TLogAttachmentsBrowser>(this, kAttachmentsPane);
  if (fAttachmentsBrowser != nullptr) {
    AttachLogFocusRing(this, kViewAttachmentsFrame, fAttachmentsBrowser);
    fAttachmentsBrowser->SetDeferAdjustment(true);
    fAttachmentsBrowser->AddColumn(
        new TColumnInfo('Name', LStr255(), LStr255(), 308, 308, 308, false, 1, false, true, true), false);
    fAttachmentsBrowser->SetDeferAdjustment(false);
    fAttachmentsBrowser->fSelectable = true;
    fAttachmentsBrowser->fDeleteAllowed = true;
    fAttachmentsBrowser->fStriped = false;
    fAttachmentsBrowser->fVariableRowHeights = true;
  }
  // Nothing is shown yet: the tabs and the remove buttons wait for an entry and a row.
  if (auto* tabs = FindLogPane<LControl>(this, kTabsPane)) tabs->Disable();
  for (PaneIDT id : {kRemoveEntryButton, kRemovePictureButton})
    if (auto* button = FindLogPane<LControl>(this, id)) button->Disable();
  LWindow::FinishCreateSelf();
}

// Takes ownership of the object. Meant to be called once for a window, because each call adds a
// column and a focus ring to the entries browser.
void TLogView::SetSelection(TSelection* object) {
  fSelection.reset(object);
  LStr255 title(kViewLogTextStrings, kViewTitleItem);
  if (fSelection != nullptr) {
    LStr255 name;
    fSelection->GetEnglishName(name, TSituation::GetCalculatingSituation());
    title.ReplaceArg(1, name);
  }
  SetDescriptor(static_cast<ConstStringPtr>(title));
  if (LPane* pane = FindPaneByID(kTitlePane)) pane->SetDescriptor(static_cast<ConstStringPtr>(title));
  fEntriesBrowser = FindLogPane<TLogEnclosureBrowser>(this, kEntriesPane);
  if (fEntriesBrowser == nullptr) return;
  // The browser borrows the object, so it must be given the new pointer whenever fSelection
  // changes.
  fEntriesBrowser->SetSelection(fSelection.get());
  AttachLogFocusRing(this, kViewEntriesFrame, fEntriesBrowser);
  fEntriesBrowser->SetDeferAdjustment(true);
  fEntriesBrowser->AddColumn(
      new TColumnInfo(TLogEnclosureItem::kNameColumn, LStr255(), LStr255(), 207, 207, 207, false, 0, false, true, true),
      false);
  fEntriesBrowser->SetDeferAdjustment(false);
  fEntriesBrowser->ResizeFrameBy(0, 0, false);
  // The rows go in after the column that shows their names.
  RepopulateEnclosures();
  fEntriesBrowser->fSelectable = true;
  fEntriesBrowser->fDeleteAllowed = true;
  fEntriesBrowser->fStriped = false;
}

// Reads the object's entries from the database afresh. Without an object or a browser nothing
// changes; without a database the list is left empty.
void TLogView::RepopulateEnclosures() {
  if (fEntriesBrowser == nullptr || fSelection == nullptr) return;
  // Removing the rows deselects the shown one, which saves it.
  fEntriesBrowser->RemoveAllRows();
  TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance;
  if (plugin == nullptr) return;
  // The enclosures listed are owned here: log entries are passed on to their rows and anything
  // else is deleted in the loop.
  LArray list(sizeof(TEnclosure*));
  plugin->BuildList(fSelection->GetKey(TSituation::GetCalculatingSituation()), list);
  fEntriesBrowser->SetDeferAdjustment(true);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
    TEnclosure* enclosure = nullptr;
    list.FetchItemAt(i, &enclosure);
    if (auto* entry = dynamic_cast<TLogEnclosure*>(enclosure)) {
      fEntriesBrowser->InsertItem(new TLogEnclosureItem(this, entry), nullptr);
    } else {
      delete enclosure;
    }
  }
  fEntriesBrowser->SetDeferAdjustment(false);
}

// The order matters: with the value list gone, the SaveEnclosure that SetCurrentEnclosure calls
// returns at once, so the edits are dropped and not written.
void TLogView::DiscardCurrentEnclosure() {
  fValueList.reset();
  fLongNotes.clear();
  SetCurrentEnclosure(nullptr);
}

// The one way to change what is on show, with null to show nothing. The old entry is saved while
// its list, equipment and panes are intact, and only then is everything cleared and the new entry
// loaded.
void TLogView::SetCurrentEnclosure(TLogEnclosure* entry) {
  // fCurrentEntry is a clone, so this matches only the window's own record. Going on with that one
  // would free it below and then clone it.
  if (entry != nullptr && entry == fCurrentEntry.get()) return;
  if (entry == nullptr && fCurrentEntry == nullptr && fValueList == nullptr) return;
  // The tabs stay off until an entry is fully loaded, so there is nothing to edit without an entry
  // behind it.
  if (auto* tabs = FindLogPane<LControl>(this, kTabsPane)) tabs->Disable();
  TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance;
  // Saving an entry already removed from the database would write its file again.
  if (plugin == nullptr || !plugin->IsLogEntryDeleted(fCurrentEntry.get())) SaveEnclosure();
  fCurrentEntry.reset();
  fValueList.reset();
  fLongNotes.clear();
  if (fAttachmentsBrowser != nullptr) fAttachmentsBrowser->RemoveAllRows();
  if (fEquipmentBrowser != nullptr) fEquipmentBrowser->RemoveAllRows();
  EmptyEquipment();
  if (auto* notes = FindLogPane<LTextEditView>(this, kNotesPane)) notes->SetTextPtr(nullptr, 0);
  if (entry == nullptr) return;
  // The clone lets the shown entry outlive its row, which may be removed while the entry still has
  // to be saved.
  fCurrentEntry.reset(static_cast<TLogEnclosure*>(entry->Clone()));
  Enclosure2ValueList();
  ValueList2Fields();
  if (auto* tabs = FindLogPane<LControl>(this, kTabsPane)) tabs->Enable();
}

// The equipment rows are made from pointers into these vectors, so the browser's rows have to be
// removed before this is called.
void TLogView::EmptyEquipment() {
  fTelescopes.clear();
  fEyepieces.clear();
  fBarlows.clear();
  fFocalReducers.clear();
  fFinderscopes.clear();
  fBinoculars.clear();
  fCameras.clear();
  fOtherEquipment.clear();
}

// SetCurrentEnclosure has already cleared fValueList, so a failed read leaves it null.
// SaveEnclosure then writes nothing, and a damaged file is not replaced with an empty one.
void TLogView::Enclosure2ValueList() {
  if (fCurrentEntry == nullptr) return;
  LFile file;
  fCurrentEntry->GetFile(file, 0);
  if (std::unique_ptr<TValueList> list = ReadEntryFile(file)) fValueList = std::move(list);
}

// Fills the panes from the list and makes the equipment objects the rows refer to. It adds rows
// without removing old ones, so the browsers must be empty when it is called.
void TLogView::ValueList2Fields() {
  if (fCurrentEntry == nullptr) return;
  LStr255 date;
  fCurrentEntry->GetName(date);
  if (LPane* pane = FindPaneByID(kDatePane)) pane->SetDescriptor(static_cast<ConstStringPtr>(date));
  // A file that is missing or damaged shows the date alone.
  if (fValueList == nullptr) return;
  LStr255 place;
  GetPlaceName(*fValueList, place);
  if (LPane* pane = FindPaneByID(kPlacePane)) pane->SetDescriptor(static_cast<ConstStringPtr>(place));
  const Fields fields = ReadFields(*fValueList);
  if (LPane* pane = FindPaneByID(kDurationPane)) pane->SetDescriptor(static_cast<ConstStringPtr>(LStr255(fields.minutes)));
  if (LPane* pane = FindPaneByID(kSeeingPane)) pane->SetValue(fields.seeing);
  // The popup counts from 1 and the stored value from 0, so a stored 2 shows item 3; SaveEnclosure
  // takes the one off again.
  if (LPane* pane = FindPaneByID(kTransparencyPane)) pane->SetValue(fields.transparency + 1);

  if (fAttachmentsBrowser != nullptr) {
    fAttachmentsBrowser->SetDeferAdjustment(true);
    for (const LFile& file : ReadAttachments(*fValueList))
      fAttachmentsBrowser->InsertItem(new TPictureFileItem(file), nullptr);
    fAttachmentsBrowser->SetDeferAdjustment(false);
  }
  if (fEquipmentBrowser != nullptr) {
    // The three kinds that others link to are read before the eyepieces and cameras. They are read
    // straight into the members because the links point there and must hold for as long as the
    // entry is shown.
    fTelescopes = NarrowedEquipment<TTelescope>(EquipmentLists::ReadEquipmentFromValueList(*fValueList, kTelescopes, {}));
    fBarlows = NarrowedEquipment<TBarlow>(EquipmentLists::ReadEquipmentFromValueList(*fValueList, kBarlows, {}));
    fFocalReducers = NarrowedEquipment<TFocalReducer>(EquipmentLists::ReadEquipmentFromValueList(*fValueList, kReducers, {}));
    EquipmentLists::Associations links;
    links.telescopes = &fTelescopes;
    links.barlows = &fBarlows;
    links.reducers = &fFocalReducers;
    fEyepieces = EquipmentLists::ReadEquipmentFromValueList(*fValueList, kEyepieces, links);
    fCameras = EquipmentLists::ReadEquipmentFromValueList(*fValueList, kCCDs, links);
    fFinderscopes = EquipmentLists::ReadEquipmentFromValueList(*fValueList, kFinders, {});
    fBinoculars = EquipmentLists::ReadEquipmentFromValueList(*fValueList, kBinoculars, {});
    fOtherEquipment = EquipmentLists::ReadEquipmentFromValueList(*fValueList, kViewOtherEquipment, {});
    BuildEquipmentTree();
  }
  if (auto* notes = FindLogPane<LTextEditView>(this, kNotesPane)) {
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    if (fValueList->GetText(kLogStrings, kNotesItem, bytes, length) && bytes != nullptr) {
      // The view takes at most kMaxLength bytes. Were that 100, notes of 150 bytes would show the
      // first 100 and keep all 150 in fLongNotes for the save. Shorter notes leave fLongNotes
      // empty.
      const unsigned long shown = std::min<unsigned long>(length, static_cast<unsigned long>(LTextEditView::kMaxLength));
      notes->SetTextPtr(reinterpret_cast<const char*>(bytes), SInt32(shown));
      if (shown < length) fLongNotes.assign(reinterpret_cast<const char*>(bytes), length);
    }
  }
}

// Eyepieces and cameras go under their telescope; one without a link goes under each telescope, so
// a single object can have several rows. The rows borrow the objects held in the window's vectors.
void TLogView::BuildEquipmentTree() {
  fEquipmentBrowser->SetDeferAdjustment(true);
  for (const auto& telescope : fTelescopes) {
    TGenericEquipmentItem* scopeRow = UEquipmentRows::CreateBrowserItem(telescope.get(), nullptr, false);
    fEquipmentBrowser->InsertItem(scopeRow, nullptr);
    bool used = false;
    for (const auto* items : {&fEyepieces, &fCameras}) {
      for (const auto& item : *items) {
        const auto* focal = dynamic_cast<const TFocalPointBase*>(item.get());
        const TTelescope* link = focal != nullptr ? focal->GetTelescope() : nullptr;
        if (link != nullptr && link != telescope.get()) continue;
        fEquipmentBrowser->InsertItem(UEquipmentRows::CreateBrowserItem(item.get(), nullptr, true), scopeRow);
        used = used || item->IsChecked();
      }
    }
    // A telescope opens by itself when something under it was used, so the checked items are in
    // view at once.
    if (used) scopeRow->SetContainerOpen(true);
  }
  // Equipment that belongs to no telescope stands at the top level.
  for (const auto* items : {&fFinderscopes, &fBinoculars, &fOtherEquipment})
    for (const auto& item : *items)
      fEquipmentBrowser->InsertItem(UEquipmentRows::CreateBrowserItem(item.get(), nullptr, true), nullptr);
  fEquipmentBrowser->SetDeferAdjustment(false);
}

// Copies the panes back into the list and writes the list to the entry's file. It works on the
// list that was read, so keys the window does not show are kept. Without a list or an entry it
// does nothing.
void TLogView::SaveEnclosure() {
  if (fValueList == nullptr || fCurrentEntry == nullptr) return;
  TValueList& list = *fValueList;
  list.fRecording = true;
  // Without this, a key the file did not already hold, such as a first picture, might not be taken
  // in.
  list.fAllowNewEntries = true;
  list.SetDouble(kLogStrings, kDateItem, fCurrentEntry->fDate, 1, kDateDigits, 0);
  if (LPane* pane = FindPaneByID(kDurationPane)) {
    // The pane gives a Pascal string with its length in the first byte. strtol reads up to the
    // first character that is not part of a number, so "45 min" gives 45, and text with no number
    // in front gives 0.
    Str255 text{};
    pane->GetDescriptor(text);
    const std::string digits(reinterpret_cast<const char*>(text + 1), text[0]);
    list.SetDouble(kLogStrings, kDurationItem, DurationDays(std::strtol(digits.c_str(), nullptr, 10)), 1, kDateDigits,
                   0);
  }
  if (LPane* pane = FindPaneByID(kSeeingPane)) list.SetInt16(kLogStrings, kSeeingItem, SInt16(pane->GetValue()), 0);
  if (LPane* pane = FindPaneByID(kTransparencyPane))
    list.SetInt16(kLogStrings, kTransparencyItem, SInt16(pane->GetValue() - 1), 0);
  if (fAttachmentsBrowser != nullptr) {
    // Pictures are numbered anew by row. If the second of three was removed, the first and third
    // become 1 and 2, and the loop after this one deletes the old 3 and stops when it finds no 4.
    long n = 0;
    DataBrowserItemArray& rows = fAttachmentsBrowser->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      auto* picture = dynamic_cast<TPictureFileItem*>(row);
      if (picture == nullptr) continue;
      LStr255 key(kLogStrings, kAttachmentItem);
      key += LStr255(++n);
      list.SetLFile(key, picture->GetFile(), 0);
    }
    // Numbers past the rows shown would come back when the entry is read again.
    for (long extra = n + 1;; ++extra) {
      LStr255 key(kLogStrings, kAttachmentItem);
      key += LStr255(extra);
      if (!list.DeleteEntry(key)) break;
    }
  }
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fTelescopes));
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fEyepieces));
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fBarlows));
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fFocalReducers));
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fFinderscopes));
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fBinoculars));
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fCameras));
  EquipmentLists::WriteEquipmentToValueList(list, ViewPointers(fOtherEquipment));
  if (auto* notes = FindLogPane<LTextEditView>(this, kNotesPane)) {
    SInt32 length = 0;
    const char* text = notes->GetTextPtr(&length);
    // This text is compared with the start of fLongNotes. A match means that the full notes are
    // written; a difference means that the text in the view is written instead.
    const std::string shown(text != nullptr ? text : "", text != nullptr ? std::size_t(length) : 0);
    // Notes longer than the view holds stay whole unless the part shown was changed.
    const std::string& kept =
        !fLongNotes.empty() && fLongNotes.compare(0, shown.size(), shown) == 0 ? fLongNotes : shown;
    // At least one byte is asked for because malloc may return null for a size of 0, and then
    // notes the user had emptied would not be stored.
    auto* block = static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(kept.size(), 1)));
    if (block != nullptr) {
      if (!kept.empty()) std::memcpy(block, kept.data(), kept.size());
      list.SetText(kLogStrings, kNotesItem, block, kept.size(), 0);
    }
  }
  list.fRecording = false;
  LFile file;
  fCurrentEntry->GetFile(file, 1);
  // An entry with no file path has nowhere to be written, but the list in memory is still up to
  // date.
  if (!file.IsPathEmpty()) WriteEntryFile(list, file);
  ULogsChanged::LogsChanged();
}

// Adds a row only; the picture reaches the entry's file at the next SaveEnclosure.
void TLogView::AttachPicture(const LFile& file) {
  if (fAttachmentsBrowser == nullptr || file.IsPathEmpty()) return;
  fAttachmentsBrowser->InsertItem(new TPictureFileItem(file), nullptr);
}

// The message number is the pane ID of the button that was clicked.
void TLogView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kExportButton: {
      const TProduct* edition = TProduct::GetProduct(true);
      // What is shown goes to the file as it stands.
      SaveEnclosure();
      // The export reads the entries from their files, hence the save before it. The dates matter
      // only when the window has no object; with no product to ask, they run from 0 to 1e10.
      ExportLogsToTextFile(edition != nullptr ? edition->GetMinJulianDate() : 0.0,
                           edition != nullptr ? edition->GetMaxJulianDate() : 1e10, fSelection.get());
      return;
    }
    case kAddEntryButton: {
      TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
      TScene* scene = document != nullptr ? document->GetScene() : nullptr;
      if (scene == nullptr || fSelection == nullptr || TDudiPlugin::sOnlyInstance == nullptr) return;
      TDudiPlugin::sOnlyInstance->AddLogEntry(scene, fSelection.get());
      return;
    }
    case kAddPictureButton: {
      if (fAttachmentsBrowser == nullptr) return;
      TFileDialog dialog;
      LFile file;
      LStr255 name;
      // A cancelled dialog adds nothing.
      if (dialog.GetMediaFileToOpen(file, 0, 1, 0, name)) AttachPicture(file);
      return;
    }
    case kRemoveEntryButton:
      // Goes the same way as the Delete key, so the button asks the same question first.
      if (fEntriesBrowser != nullptr) fEntriesBrowser->DeleteKeyHit();
      return;
    case kRemovePictureButton:
      if (fAttachmentsBrowser != nullptr) fAttachmentsBrowser->DeleteKeyHit();
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- opening

TLogView* TLogView::FindLogWindow(const TSelection* object) {
  if (object == nullptr) return nullptr;
  for (TLogView* window : sLogViewList)
    if (window->fSelection != nullptr && window->fSelection->AreEqual(object)) return window;
  return nullptr;
}

// A further window is set off from the newest other one: if that one's content starts at top 60,
// left 80, this one goes to 80, 100. The first window takes the saved position. The saved size is
// used in both cases.
void TLogView::PlaceNewWindow() {
  const WindowPosition& saved = SavedPosition();
  TLogView* last = nullptr;
  // The constructor has already listed this window, so it has to be passed over; the last one left
  // is the newest.
  for (TLogView* window : sLogViewList)
    if (window != this) last = window;
  if (last != nullptr) {
    Rect content;
    last->GetContentRect(content);
    DoSetPosition(Point{SInt16(content.top + kViewWindowOffset), SInt16(content.left + kViewWindowOffset)});
  } else if (!saved.IsEmpty()) {
    DoSetPosition(Point{saved.fRect.top, saved.fRect.left});
  }
  if (!saved.IsEmpty()) {
    const SInt16 width = SInt16(saved.fRect.right - saved.fRect.left);
    const SInt16 height = SInt16(saved.fRect.bottom - saved.fRect.top);
    // A saved rectangle with no width or height is ignored and the layout's size stays.
    if (width > 0 && height > 0) ResizeWindowTo(width, height);
  }
}

// An object has at most one window through this method: an open one gets its rows read again and
// comes to the front. The result is null for a null object or when the layout does not give a
// TLogView.
TLogView* TLogView::ShowLogWindowForSelection(TSelection* object) {
  if (object == nullptr) return nullptr;
  if (TLogView* open = FindLogWindow(object)) {
    open->RepopulateEnclosures();
    open->Select();
    return open;
  }
  LWindow* made = LWindow::CreateLWindow(kLayoutID, LCommander::sTopCommander);
  auto* window = dynamic_cast<TLogView*>(made);
  if (window == nullptr) {
    delete made;
    return nullptr;
  }
  window->PlaceNewWindow();
  // The window gets a clone, so the caller keeps its own object. Size, place and rows are all set
  // before the window is shown.
  window->SetSelection(object->Clone());
  window->Show();
  window->Select();
  return window;
}
