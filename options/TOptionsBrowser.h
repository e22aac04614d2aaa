#pragma once
// TOptionsBrowser: the data browser of the options panel. Each row decides its own height
// (an option row grows while its description is open); disclosure is not animated. Clicks
// never select a row: a click works the row's check boxes, slider and buttons. The keyboard
// does: the arrows move through the rows and open and close groups, typing finds a row by
// the beginning of its displayed name.
//
// Narrowing the browser below 300 pixels narrows the labels column first, down to its
// minimum (the small check box and the cell margins); widening gives the labels column back
// up to 70 pixels.

#include "ui/browser/TDataBrowser.h"

class TOptionsBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'DBRl';
  // Below this width the labels column gives way first, pixels.
  static constexpr SInt32 kNarrowWidth = 300;
  static constexpr SInt16 kLabelColumnWidth = 70;

  explicit TOptionsBrowser(LStream* stream);
  TOptionsBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander);
  ~TOptionsBrowser() override;

  // Only the keyboard selects; other callers deselect the selected row.
  void SelectItem(TDataBrowserItem* item) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void DrawBackground(const FRect& rect, SInt32 row) override;
  // Rows inserted while every layer is disabled (the safe start) are switched off first.
  void InsertItem(TDataBrowserItem* item, TDataBrowserItem* parent) override;
  bool HandleKeyPress(const EventRecord& event) override;
  void DoStringSelection(const LStr255& key) override;
  // The first shown row whose displayed name begins with the key (letter case aside).
  TDataBrowserItem* FindByString(const LStr255& key) override;

  // The application's "every layer disabled" switch (none: never).
  using AllLayersDisabledQuery = bool (*)();
  static void SetAllLayersDisabledQuery(AllLayersDisabledQuery query);

 private:
  void InitOptionsBrowser();
  TDataBrowserItem* FindShownByName(DataBrowserItemArray* rows, const LStr255& key);

  bool fKeyboardSelects = false;
};
