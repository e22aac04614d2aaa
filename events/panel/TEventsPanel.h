#pragma once
// TEventsPanel: the events side panel of a sky window. One browser (TEventsPanelBrowser,
// 'EpbR') in three groups: the events view with its dates, buttons and list
// (TEventBrowserView); the information rows about the event selected in that list (its name,
// start and end in UT, start, best moment and end in the observer's local time, the place it
// is best seen from with a button that goes there, and a button that views it from the
// observer's own place); and the six event searches with their check boxes.

#include "side_panels/TPanel.h"
#include "ui/browser/TDataBrowser.h"

class TEventBrowserView;
class TEventsPanel;

class TEventsPanelBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'EpbR';
  // The columns: the rows' labels and their values.
  static constexpr DataBrowserPropertyID kLabelColumn = 'Name';
  static constexpr DataBrowserPropertyID kValueColumn = 'Desc';

  explicit TEventsPanelBrowser(LStream* stream);
  ~TEventsPanelBrowser() override;

  // The label column takes half the width (rounded toward zero), the value column the rest.
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void DrawBackground(const FRect& rect, SInt32 row) override;
  void AdjustImageSize(bool refreshHeader) override;
  // The embedded views follow their rows.
  void AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh);
  SInt16 GetRowInset() const { return fCellMarginV; }
  SInt32 GetRowIndent() const { return fIndent; }
  // How many times the rows' layout was worked out (the tests' count).
  UInt32 GetLayoutPasses() const { return fLayoutPasses; }

  TEventsPanel* fPanel = nullptr;  // not owned

 private:
  UInt32 fLayoutPasses = 0;
};

class TEventsPanel : public TPanel {
 public:
  static constexpr OSType class_ID = 'EvtP';
  static constexpr PaneIDT kBrowserPane = 'EpbR';
  // The panel's texts (group titles, row labels, buttons).
  static constexpr SInt16 kPanelStrings = 10224;

  explicit TEventsPanel(LStream* stream);
  ~TEventsPanel() override;

  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;
  // The events view takes the keys (Return searches).
  LCommander* GetTargetWeShouldUse() override;

  TEventsPanelBrowser* GetPanelBrowser() const { return fPanelBrowser; }
  TEventBrowserView* GetEventBrowserView() const { return fEventBrowserView; }

 private:
  void PutBrowserInsideScroller();

  TEventsPanelBrowser* fPanelBrowser = nullptr;   // not owned
  TEventBrowserView* fEventBrowserView = nullptr;  // owned by its row
};
