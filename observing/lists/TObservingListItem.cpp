/*
 * Holds one list's name and objects and moves them between the file's value list and memory. A row
 * is read either completely at construction or in two steps, name first and objects at the first
 * call that needs them. In the second case fUnread keeps the value list, and ReadObjects turns it
 * into fSelections once. Methods that use the objects call ReadObjects first. Rows of the session
 * browser point at these objects, so they are removed before the objects are deleted.
 */
#include "observing/lists/TObservingListItem.h"

#include <cstdio>

#include "document/TSituation.h"
#include "find/TFindPanel.h"
#include "layers/TLayer.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItemPopupHelper.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "observing/lists/UObservingListFiles.h"
#include "observing/lists/UObservingListReading.h"
#include "platform/LException.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "ui/browser/TDataBrowser.h"

using namespace ObservingListFiles;

namespace {
constexpr DataBrowserPropertyID kNameColumn = 'Name';
constexpr SInt16 kPopupMenuNumber = 131;

// The object a hand-written list names, found in the situation's layers: those with a name
// lookup of their own first, then the find panel's exact-name search (the Messier and
// deep-sky objects have none).
TSelection* FindByName(const LStr255& name, TSituation* situation) {
  // Without a situation there are no layers to search, and the caller gets null.
  if (situation == nullptr) return nullptr;
  if (TSelection* found = TSelection::CreateSelectionFromName(name, situation, kAnyObjectType)) return found;
  // The first layer that knows the name decides.
  for (TLayer* layer : situation->GetLayers()) {
    if (TSelection* found = TFindPanel::IsObjectInLayer(name, layer, kAnyObjectType)) return found;
  }
  return nullptr;
}

}  // namespace

TObservingListItem::TObservingListItem(const LFile& file, TSituation* namesSituation)
    : TDataBrowserItem(true), fFile(file) {
  std::unique_ptr<TValueList> list = ReadFile();
  if (list) ReadFromValueList(list.get(), namesSituation);
  // Covers both a file that couldn't be read and a list that holds no name.
  if (fName.Length() == 0) fFile.GetPrettyFileName(fName);
}

TObservingListItem::TObservingListItem(const LFile& file, ObjectsWhenAsked) : TDataBrowserItem(true), fFile(file) {
  // If reading fails this stays null, so the row counts as read and has no objects.
  fUnread = ReadFile();
  if (fUnread) ObservingListReading::ReadName(*fUnread, fName);
  if (fName.Length() == 0) fFile.GetPrettyFileName(fName);
}

TObservingListItem* TObservingListItem::ReadingObjectsWhenAsked(const LFile& file) {
  return new TObservingListItem(file, ObjectsWhenAsked{});
}

// Exceptions stop here and become fReadProblem, so one bad file can't interrupt the loading of the
// others. When one is thrown the reset never happens and null is returned.
std::unique_ptr<TValueList> TObservingListItem::ReadFile() {
  std::unique_ptr<TValueList> list;
  try {
    list.reset(TValueList::File2ValueList(fFile, 0));
  } catch (const LException& error) {
    fReadProblem = "it is not a value list (error " + std::to_string(long(error.GetErrorCode())) + ")";
  } catch (const std::exception& error) {
    fReadProblem = std::string("it is not a value list (") + error.what() + ")";
  }
  if (!fReadProblem.empty()) {
    std::string path = fFile.GetPathPtr() != nullptr ? *fFile.GetPathPtr() : std::string();
    std::fprintf(stderr, "observing lists: %s gives an empty list: %s\n", path.c_str(), fReadProblem.c_str());
  }
  return list;
}

// Const because the counting and writing methods need it; the two members it changes are mutable.
// Once it has run, fUnread is null and further calls return at once.
void TObservingListItem::ReadObjects() const {
  if (fUnread == nullptr) return;
  // Taken first: a lookup that reaches this row again finds it read.
  const std::unique_ptr<TValueList> list = std::move(fUnread);
  TSituation* situation = nullptr;
  // The situation is found through the browser that holds the row. With no browser, panel or
  // scene, objects stored by name are dropped, and they are not looked up again later, so the
  // objects should be asked for only once the row is in its place.
  if (auto* lists = dynamic_cast<TObservingListsBrowser*>(GetDataBrowser()); lists != nullptr && lists->fPlannerPanel != nullptr)
    if (TScene* scene = lists->fPlannerPanel->GetScene(); scene != nullptr) situation = scene->GetSituation();
  LStr255 name;  // the row's name stays the one it has (it may have been renamed)
  ObservingListReading::Read(*list, name, fSelections, [situation](const LStr255& object) {
    return FindByName(object, situation);
  });
}

long TObservingListItem::CountSelections() const {
  ReadObjects();
  return long(fSelections.size());
}

// The index starts at 0, and one out of range throws std::out_of_range. The list keeps ownership
// of the object returned.
TSelection* TObservingListItem::GetSelection(long index) const {
  ReadObjects();
  return fSelections.at(size_t(index)).get();
}

TObservingListItem::~TObservingListItem() {
  EmptySessionBrowser();
  fSelections.clear();
}

void TObservingListItem::EmptySessionBrowser() {
  auto* lists = dynamic_cast<TObservingListsBrowser*>(GetDataBrowser());
  if (lists == nullptr) return;
  if (TSessionBrowser* session = lists->GetSessionBrowser()) session->RemoveAllRows();
}

void TObservingListItem::EmptySelectionsArray() {
  // Drops objects still waiting to be read as well; otherwise the next call to ReadObjects would
  // bring them back.
  fUnread.reset();
  EmptySessionBrowser();
  while (!fSelections.empty()) fSelections.pop_back();
}

void TObservingListItem::AppendClone(const TSelection& selection) {
  // The file's objects must come first, or the copy would not end up last in the list.
  ReadObjects();
  if (TSelection* copy = selection.Clone()) fSelections.emplace_back(copy);
}

void TObservingListItem::ReadFromValueList(const TValueList* list, TSituation* namesSituation) {
  if (list == nullptr) return;
  // Reading replaces the contents, so the old objects go before the new ones are added.
  EmptySelectionsArray();
  ObservingListReading::Read(*list, fName, fSelections, [namesSituation](const LStr255& name) {
    return FindByName(name, namesSituation);
  });
}

void TObservingListItem::WriteToValueList(TValueList* list) const {
  if (list == nullptr) return;
  // Without this a row not yet read would be written with a count of 0 and lose its objects.
  ReadObjects();
  list->Set(LStr255(kListStrings, kNameKeyItem), fName, 0);
  const long count = long(fSelections.size());
  list->SetInt32(LStr255(kCountStrings, kCountItem), SInt32(count), 0);
  // Numbers run downwards from the count: three objects are stored under 3, 2 and 1 in list order.
  long number = count;
  for (const auto& selection : fSelections) selection->WriteToValueList(list, number--);
}

OSStatus TObservingListItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                               SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kNameColumn) {
    text = fName;
    return noErr;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TObservingListItem::DoRightClickItem(Point localPoint, UInt16) {
  TDataBrowser* browser = GetDataBrowser();
  if (browser == nullptr) return;
  TObservingListItemPopupHelper popup(this, kPopupMenuNumber);
  popup.ShowAndTrack(browser, localPoint);
}

void TObservingListItem::HandleNotification(SInt32 notification) {
  if (notification == kNotifyDoubleClicked) {
    // Editing works on the browser's selected list, not on this row directly.
    if (auto* lists = dynamic_cast<TObservingListsBrowser*>(GetDataBrowser())) lists->EditSelectedList(false);
  }
  TDataBrowserItem::HandleNotification(notification);
}
