#pragma once
// TShowletBrowser ('SHBr'): the rows of the show-control program's groups and showlets, in
// the showlet panel. It follows the model (TVLGShows): a rebuilt list rebuilds the rows, a
// showlet's change redraws its cell. Until the program has been heard from, the browser
// shows a notice and a start button instead (the button starts nothing: the program is
// started by its own means); every 3 seconds while it is shown it looks again (MonitorVlg4).
//
// Keys on a selected showlet row: a space, pressed or held, toggles the showlet; a held
// Return toggles it too.

#include "foundation/system/LListener.h"
#include "foundation/system/LPeriodical.h"
#include "ui/browser/TDataBrowser.h"

struct FRect;
class TShowletGroupItem;
class TShowletItem;
class TVLGPanel;
class TVLGShowlet;

class TShowletBrowser : public TDataBrowser, public LListener, public LPeriodical {
 public:
  static constexpr OSType class_ID = 'SHBr';
  static constexpr DataBrowserPropertyID kNameColumn = 'Name', kControlsColumn = 'Ctls', kTimeColumn = 'Time',
                                         kStatusColumn = 'Stat';
  static constexpr double kMonitorInterval = 3.0;  // seconds

  explicit TShowletBrowser(LStream* stream);
  ~TShowletBrowser() override;

  void FinishCreateSelf() override;
  void SpendTime(const EventRecord& event) override;
  // Looks whether the show-control program has been heard from; the rows are built when it
  // first is.
  void MonitorVlg4();
  void Rebuild();
  void ListenToMessage(const TMessage* message) override;
  bool HandleKeyPress(const EventRecord& event) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;

  // The row of the showlet among the top-level rows and, below them, each group's rows.
  TShowletItem* FindItemForShowlet(const TVLGShowlet* showlet, TShowletGroupItem* group);

  void SetPanel(TVLGPanel* panel) { fPanel = panel; }
  TVLGPanel* GetPanel() const { return fPanel; }
  bool IsAvailable() const { return fAvailable != 0; }
  void SetAvailable(bool available);

  // The start button of the notice, in image coordinates (its label measured in the list
  // font); the notice's band lies just above it.
  FRect StartButtonRect() const;
  FRect NoticeRect() const;

  static const char* const sNoVLGString;
  static const char* const sAttemptStartVLGButton;

 private:
  void DrawStartButton(bool pressed);

  TVLGPanel* fPanel = nullptr;  // not owned
  UInt8 fAvailable = 0;
};
