#pragma once
// The dialog that edits one town glow (class 'AdLP', window 2110): its name (21412), the
// direction of its glow (21405, a dial, radians) and its brightness (21404, a slider, 0..1).
// The dial and the slider change the source at once and redraw every sky window while they
// are dragged; the name is taken on OK, which also announces the change through the
// background handler (14010). Cancel keeps what the dial and slider changed; for a source
// added just now, Cancel takes it out of the list again.
//
// Opened from a row of the background settings' source browser, from a town-glow row of the
// options tree (no browser, no row), or for a new source from the settings' add button (with
// the browser and a row that joins it only on OK).

#include "framework/LDialogBox.h"

class TDataBrowser;
class TDistantLightPollutionSource;
class TDistantLightPollutionSourceItem;

class TLightPollutionSourceDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'AdLP';
  static constexpr ResIDT kWindowID = 2110;
  static constexpr PaneIDT kNamePane = 21412, kDirectionPane = 21405, kIntensityPane = 21404;

  explicit TLightPollutionSourceDialog(LStream* stream);
  // Deletes a row that never joined its browser.
  ~TLightPollutionSourceDialog() override;

  static void RegisterClass();
  // Window 2110 with the application as its commander, listening to its controls, set up
  // for the source and shown in front. Null when the layout makes no such dialog.
  static TLightPollutionSourceDialog* Open(TDataBrowser* browser, TDistantLightPollutionSource* source,
                                           TDistantLightPollutionSourceItem* row, bool newSource);

  void SetupDialog(TDataBrowser* browser, TDistantLightPollutionSource* source, TDistantLightPollutionSourceItem* row,
                   bool newSource);
  void ListenToMessage(const TMessage* message) override;
  // Every sky window redrawn; on a dome controller the sources also go to the render machines.
  virtual void RefreshAll();

  TDistantLightPollutionSource* GetSource() const { return fSource; }
  TDistantLightPollutionSourceItem* GetRow() const { return fRow; }
  bool IsNewSource() const { return fNewSource; }

 protected:
  void FinishCreateSelf() override;

 private:
  void Confirm();
  void Cancel();
  // The source, while it is still one of the handler's (a removal elsewhere may end it).
  TDistantLightPollutionSource* LiveSource() const;

  TDataBrowser* fSourceBrowser = nullptr;             // not owned; null from the options tree
  TDistantLightPollutionSourceItem* fRow = nullptr;   // owned only while a new row is not in the browser
  TDistantLightPollutionSource* fSource = nullptr;    // the handler's
  bool fNewSource = false;
};
