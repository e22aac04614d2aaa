#pragma once
// TGenericEquipmentDialog: what the equipment dialog and the catalogue sheet share: a dialog
// with a data browser ('DatB') listing equipment of one kind, the columns of a kind made
// from one table, and the two operations its rows call on: filling the browser and following
// the selection with the buttons. The base does neither.

#include <cstddef>

#include "framework/LDialogBox.h"
#include "ui/browser/TDataBrowserItem.h"

class TDataBrowser;

class TGenericEquipmentDialog : public LDialogBox {
 public:
  static constexpr PaneIDT kBrowserPane = 'DatB', kFramePane = 'dbFR';

  explicit TGenericEquipmentDialog(LStream* stream);
  ~TGenericEquipmentDialog() override;

  virtual void AddEquipmentRecords() {}
  virtual void UpdateButtons() {}
  TDataBrowser* GetDataBrowser() const { return fDataBrowser; }

  // One column: its identifier, its title's item (string list 10185, secondary text 10206;
  // the colour column's from lists 10155 and 10205, item 52), widths in pixels.
  struct Column {
    DataBrowserPropertyID id;
    SInt16 title, minimum, maximum, width;
    bool sortable;
  };

 protected:
  // Looks up 'DatB' (alternate rows off) and frames it in 'dbFR' when there is one.
  void FindBrowser();
  // The browser emptied of rows and columns and scrolled to its origin, its adjustments
  // deferred until ResumeBrowser.
  void EmptyBrowser();
  void ResumeBrowser();
  void AddColumns(const Column* columns, std::size_t count);

  TDataBrowser* fDataBrowser = nullptr;  // not owned: a pane of the window
};
