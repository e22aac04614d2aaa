#pragma once
// The heads-up display's settings (class 'TraP', made from layouts): switches, hover delay,
// modifier keys, colours, font, the dome marker and text altitude, and the rows with a check
// box each, all edited in place in one preference set. In the window whose top view has the
// user constant 555 (the render machines' preferences) it edits the render machines' set and
// sends the shared preferences to them after every change; anywhere else it edits this
// machine's set and sends nothing. Inert while there is no heads-up display plug-in.

#include "foundation/system/LListener.h"
#include "render/LView.h"

struct TTrackingPrefs;

class TTrackingPanel : public LView, public LListener {
 public:
  static constexpr UInt32 class_ID = 'TraP';
  static constexpr SInt32 kRenderMachinesUserCon = 555;
  // The controls, by pane id (a control the layout lacks is skipped).
  static constexpr PaneIDT kRows = 'InfA', kRowsFrame = 'dbFR', kFixedPosition = 'Corn', kTextAltitude = 'TxtA',
                           kTextAltitudeLabel = 'TxtV', kMarkerScale = 'MrkS', kMarkerColour = 'MrkC',
                           kSelectableOnly = 'Obje', kShowAfterDelay = 'ShDe', kDelayGroup = 'DeDi',
                           kDelay = 'Dela', kShowWithKeys = 'ShKe', kKeysGroup = 'KeDi', kShift = 'Shif',
                           kControl = 'Cont', kOption = 'Opti', kCommand = 'Comm', kFont = 'Font', kStyle = 'Styl',
                           kSize = 'Size', kTextColour = 'NamC', kSecondColour = 'NaCC',
                           kShowOnRenderMachines = 'RhuD';

  explicit TTrackingPanel(LStream* stream);
  ~TTrackingPanel() override;

  void ListenToMessage(const TMessage* message) override;
  void FontPopupHit();
  void StylePopupHit();

  // The set the panel edits now (null without the plug-in).
  TTrackingPrefs* GetEditedSet();
  bool EditsRenderMachines();

  // A reset of the preferences is about to replace the set's rows: every open panel showing
  // them lets go of its rows first, and afterwards shows the new set whole (rows, switches,
  // colours, font), so that no row is left pointing at a row the reset deleted.
  static void RowsBeingReplaced(const TTrackingPrefs* set);
  static void RowsReplaced(TTrackingPrefs* set);
  // The set is going with its plug-in: the panels listing its rows let go of them.
  static void SetGone(const TTrackingPrefs* set);

 protected:
  void FinishCreateSelf() override;

 private:
  void SetUpRowColumns();
  void FillRows(TTrackingPrefs& set);
  void DropRows();
  // Every control shows the set's value (the panel not listening meanwhile, when asked).
  void ShowValues(TTrackingPrefs& set);
  void ListenToControls();
  void EnableTextAltitude(bool on);
  void EnablePane(PaneIDT id, bool on);
};
