#pragma once
// TObservingListItem: one observing list, a row of the lists browser. It owns the list's
// objects (in list order) and knows the file it is kept in.
//
// File: a value list with the name, the count N and the objects, the first stored under
// number N, the last under number 1, so that reading N down to 1 and appending keeps the
// order. A file that is not a value list gives an empty list named after the file (and the
// file is left as it is until the list changes); objects that cannot be made again are
// dropped and the rest keep their order; a count larger than the file could hold stops at
// what it holds.
//
// Lists written by hand may name an object instead (the key of TSelection::NamedKey holding
// the name, as "M31"); such an object is looked up by name in the layers of the situation
// the list is read with, and dropped when there is none or no layer knows it.
//
// Looking names up walks whole catalogues, so the lists a planner panel loads make their
// objects only when first asked for (the list is shown, written, counted or added to), looked
// up in the situation of the scene of the panel whose lists browser holds the row.

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "ui/browser/TDataBrowserItem.h"

class TSelection;
class TSituation;
class TValueList;

class TObservingListItem : public TDataBrowserItem {
 public:
  // Reads the list from the file (see the class comment); objects stored by name are looked
  // up in the situation (null: they are dropped).
  explicit TObservingListItem(const LFile& file, TSituation* namesSituation = nullptr);
  // Reads the name now and the objects when first asked for (see the class comment).
  static TObservingListItem* ReadingObjectsWhenAsked(const LFile& file);
  ~TObservingListItem() override;

  // 'Name' is the list's name.
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  // The row's menu: edit, delete.
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  // A double click edits the list.
  void HandleNotification(SInt32 notification) override;

  // Takes name and objects from the list (null: nothing changes).
  void ReadFromValueList(const TValueList* list, TSituation* namesSituation = nullptr);
  // Stores name, count and objects (null: nothing).
  void WriteToValueList(TValueList* list) const;
  // Deletes the objects (the session browser's rows go first: they point at them).
  void EmptySelectionsArray();
  // Appends a copy of the object.
  void AppendClone(const TSelection& selection);

  const LFile& GetFile() const { return fFile; }
  const LStr255& GetName() const { return fName; }
  void SetName(const LStr255& name) { fName = name; }
  long CountSelections() const;
  TSelection* GetSelection(long index) const;
  // Whether the objects are made (always, but for a row waiting to be asked for them).
  bool HasReadObjects() const { return fUnread == nullptr; }
  // Why the file gave no list ("" when it did, or when there was no file yet).
  const std::string& GetReadProblem() const { return fReadProblem; }

  LFile fFile;
  LStr255 fName;
  bool fNeedsWriting = false;

 private:
  struct ObjectsWhenAsked {};
  TObservingListItem(const LFile& file, ObjectsWhenAsked);
  // Removes every row of the panel's session browser (they show this list's objects).
  void EmptySessionBrowser();
  // Makes the objects of a row that waits to be asked for them.
  void ReadObjects() const;
  // The file's value list, or null with the problem noted.
  std::unique_ptr<TValueList> ReadFile();

  // The file's list while its objects wait to be made (null once made).
  mutable std::unique_ptr<TValueList> fUnread;
  mutable std::vector<std::unique_ptr<TSelection>> fSelections;
  std::string fReadProblem;
};
