#pragma once
// TSelectionBrowser: the data browser that lists sky objects, one TSelectionItem a row, with
// columns computed for the situation the list belongs to. After a change of time, location,
// field of view or gaze it only marks its value columns; it recomputes and redraws them when
// the scene announces that it has drawn a frame (10022), and date changes count at most once
// every 0.33 seconds. It sorts with a TSelectionItemComparator and exports its rows as text.
//
// Text export: a title line, then a line a top-level row; cells separated by a tab, each
// line ended by a carriage return and at most 255 bytes (a longer line is cut). The file is
// written through a temporary file beside it that then takes its place, so a failed export
// leaves the old file whole.

#include <memory>
#include <vector>

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "ui/browser/TDataBrowser.h"

class LFile;
class TExportText;
class TSelection;
class TSelectionItem;
class TSituation;
class TTimer;

// Messages the browser hears or sends (besides a scene's lock messages, 10019 and 10020 of
// selection/TSelectionMessage.h, on which it deselects its rows and refreshes).
constexpr SInt32 msg_RowBroadcastChanged = 44006;
constexpr SInt32 msg_RefreshNow = 'refN';

class TSelectionBrowser : public TDataBrowser, public LBroadcaster, public LListener {
 public:
  static constexpr OSType class_ID = 'DBRw';
  // Date changes closer together than this mark the columns once (seconds).
  static constexpr double kDateRefreshInterval = 0.33;

  explicit TSelectionBrowser(LStream* stream);
  TSelectionBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                    LCommander* superCommander);
  ~TSelectionBrowser() override;

  void DrawSelf() override;
  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;

  // The first top-level row whose selection is the same object; null when none.
  TSelectionItem* FindSelectionItem(const TSelection* selection);
  // Writes the title line and the rows, tab-separated cells, as text for other programs
  // (UTF-8, LF); false (reported to the caller) when the file could not be written or put
  // in place.
  virtual bool ExportToTextFile(LFile& file);
  virtual void WriteHeaderToTextFile(TExportText& text);
  virtual void WriteItemsToTextFile(TExportText& text);
  // Marks the column for a refresh after the message (see the class comment).
  void CheckWhetherColumnUpdateNeeded(SInt32 message, DataBrowserPropertyID column);

  TSituation* GetSituation() const { return fSituation; }
  void SetSituation(TSituation* situation) { fSituation = situation; }
  bool IsHorizonAware() const { return fHorizonAware; }
  bool IsRefreshPending() const { return fRefreshPending; }
  bool IsResortNeeded() const { return fResortNeeded; }
  // Installs the stopwatch of the date-change rule (the tests' clock).
  void SetRefreshTimer(std::unique_ptr<TTimer> timer);
  // The automatic info refresh preference (on by default), read by every browser.
  static bool sAutomaticRefresh;

  bool fViewFlag = false;
  bool fChartSelectedRows = false;

  // The value columns that time and place change, in the order they are refreshed.
  static const DataBrowserPropertyID kValueColumns[12];

 protected:
  void InitSelectionBrowser();
  // Whether the browser is shown and can draw now.
  bool CanDraw() const;
  static bool ExportsColumn(DataBrowserPropertyID column);
  // The columns in their order (hidden ones too).
  std::vector<TColumnInfo*> Columns() const;
  // Listens to the refresh-now button of the window's info panel once there is one: the
  // panel may be made after this browser's.
  void ListenToRefreshNowButton();

  bool fResortNeeded = false;
  TSituation* fSituation = nullptr;  // not owned
  bool fHorizonAware = true;
  std::unique_ptr<TTimer> fRefreshTimer;
  bool fRefreshPending = false;
  bool fHearsRefreshNow = false;
};
