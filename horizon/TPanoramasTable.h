#pragma once
// TPanoramasTable: the still panoramas of a horizon list in two columns, each cell the
// panorama's thumbnail over its display name, from which the user picks one (the panorama
// chooser). Animated panoramas are left out; an odd count leaves the last cell empty, and
// an empty cell cannot be selected. Created from layouts as 'panT'.

#include "foundation/strings/LString.h"
#include "framework/LTableView.h"
#include "horizon/TPanoramaList.h"

class TUITexture;

class TPanoramasTable : public LTableView {
 public:
  static constexpr UInt32 class_ID = 'panT';
  static constexpr UInt16 kCellWidth = 260;   // pixels
  static constexpr UInt16 kCellHeight = 90;
  static constexpr TableIndexT kColumns = 2;

  // A cell's data: the display name (Pascal string) and the thumbnail (owned by the table;
  // null in an empty cell).
  struct CellData {
    Str255 name;
    TUITexture* thumbnail;
  };

  TPanoramasTable(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit TPanoramasTable(LStream* stream);
  ~TPanoramasTable() override;

  static void RegisterClass();

  void InitTable();
  // Fills the table with the still panoramas of the list (nothing without the list).
  void LoadTable(TPanoramaList::ePanoramaListIndex listIndex);
  // Selects the first cell of that name (byte for byte) and scrolls it into view; an empty
  // name or a name no cell holds changes nothing.
  void SelectPanorama(const LStr255& name);
  // The selected cell's name; false (name empty) without a selection.
  bool GetSelectedPanoramaName(LStr255& outName) const;
  CellData GetCell(const STableCell& cell) const;

 protected:
  bool ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) override;
  void DrawCell(const STableCell& cell, const Rect& cellRect) override;

 private:
  void DeleteThumbnails();
};
