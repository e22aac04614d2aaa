#pragma once
// TObservingListsBrowser: the browser of all observing lists of the planner panel, one
// top-level TObservingListItem a list, sorted by name (numbers by value, ASCII case
// ignored). Selecting a list shows its objects in the panel's session browser. Every change
// of a list is written to its file at once; a list still marked as changed is written when
// another is selected and when the browser goes.

#include <vector>

#include "ui/browser/TDataBrowser.h"

class TNeoPlannerPanel;
class TObservingListItem;
class TSelection;
class TSessionBrowser;

class TObservingListsBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'OlBr';
  // The delete question (string list 10032: title, message, delete button).
  static constexpr SInt16 kAlertStrings = 10032, kDeleteTitleItem = 51, kDeleteMessageItem = 52,
                          kDeleteButtonItem = 53;

  explicit TObservingListsBrowser(LStream* stream);
  ~TObservingListsBrowser() override;

  // Writes the list that was selected when it changed; a list row then fills the session
  // browser and refreshes the session view's buttons, null deselects and empties it.
  void SelectItem(TDataBrowserItem* item) override;
  // Deletes the selected list and its file, asking first when the session browser shows any
  // of its objects.
  void DeleteKeyHit() override;

  // Appends a copy of the object to the list and writes the list (nothing when either is
  // null); the session browser shows it at once when the list is the selected one.
  void AddSelectionToList(TObservingListItem* list, const TSelection* selection);
  // A new list in a new file of the folder, holding a copy of the object when one is given,
  // selected and written at once. Null when no file could be made.
  TObservingListItem* CreateNewObservingList(const TSelection* selection);
  // Writes the list's file whole (temporary file, exchange); false when it could not be
  // written.
  bool WriteSession(TObservingListItem* list);
  void SetSelectedSessionNeedsWriting(bool needs);
  // The selected list's name; empty without a selected list.
  void GetSelectedListName(LStr255& name) const;
  // Rebuilds the session browser's rows from the list, through the session view's filter.
  void FillCurrentListBrowser(TObservingListItem* list);
  // Opens the planner window on the selected list (through sPlannerOpener; nothing without
  // it). newList: the list was made for this edit, and cancelling the edit removes it.
  void EditSelectedList(bool newList);
  // The planner window's opener, installed by the planner at start-up.
  static inline void (*sPlannerOpener)(TObservingListsBrowser* lists, bool newList) = nullptr;
  // Asks for a text file and exports the session browser into it.
  void ExportSelectedList2File();

  // ---- reached through the panel
  TSessionBrowser* GetSessionBrowser() const;
  TObservingListItem* GetSelectedList() const;
  // The top-level list rows in the browser's order.
  std::vector<TObservingListItem*> GetLists();
  // The list at a position of the browser's order (from 1), or null.
  TObservingListItem* GetListAt(long position);

  TNeoPlannerPanel* fPlannerPanel = nullptr;  // not owned
};
