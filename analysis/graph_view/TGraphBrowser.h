#pragma once
// TGraphBrowser: the list beside a sky window's graph of the objects it charts, one TGraphItem
// a row in the charted order, each with a swatch of its curve's colour. The Delete key stops
// charting the selected row's object.

#include "find/TSelectionBrowser.h"

class TGraphView;

class TGraphBrowser : public TSelectionBrowser {
 public:
  static constexpr OSType class_ID = 'GrDB';

  explicit TGraphBrowser(LStream* stream);
  TGraphBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                LCommander* superCommander);
  ~TGraphBrowser() override;

  // Binds the list to the graph: its one column 'Name' as wide as the list, rows that can be
  // deleted, the user's situation for their names.
  void SetGraphView(TGraphView* view);
  TGraphView* GetGraphView() const { return fGraphView; }
  // One row for a copy of each charted object, in order.
  void RebuildRows();
  void DeleteKeyHit() override;

 private:
  TGraphView* fGraphView = nullptr;  // not owned
};
