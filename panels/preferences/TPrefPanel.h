#pragma once
// TPrefPanel: one page of the preferences window. Every page is this class, made from its
// own layout ('PrfP'); a page handles only the panes its layout holds. At creation it shows
// the dialog's working preference list in its controls and listens to them; every change of
// a control becomes a small change list of the keys it touches, applied at once to this
// machine's preferences (the client dialog) or sent to the render machine whose preferences
// the dialog edits (the server dialog). It also carries out the page's buttons and keeps the
// panes that depend on a switch enabled, disabled, shown or hidden.
//
// A control's value message is its pane identifier, so a message code names the control.
// Doubles go into lists in fixed-point style with 18 decimals. Everything runs on the main
// thread.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class LStr255;
class TPreferenceDialog;
class TValueList;

class TPrefPanel : public LView, public LListener {
 public:
  static constexpr UInt32 class_ID = 'PrfP';

  explicit TPrefPanel(LStream* stream);
  ~TPrefPanel() override;

  // A control changed (or a button was clicked): applies the change list of that control.
  void ListenToMessage(const TMessage* message) override;

  // Sets the star and planet brightness sliders from the keys the list holds (a missing key
  // leaves its knob). In dome editions the two range sliders end at magnitude 10.
  void SetControlValues(TValueList* list);
  // Applies the change list to the machine whose preferences the dialog edits: read into
  // this application (client dialog), or sent to the render machine (server dialog), or
  // nothing when the page belongs to neither.
  void ExecutePrefs(TValueList* changes);
  // The compass direction of the application's default azimuth in the label 'AziV'.
  void SetDefaultAzimuthLabel();

  TPreferenceDialog* GetPrefDialog() const { return fPrefDialog; }
  LPane* GetPreviewPane() const { return fPreviewPane; }

  static void RegisterClass();

  // Pane identifiers that are small numbers rather than four-character codes: the marks
  // of an orbit, its brightness, the planets' specular lighting, and the help tags.
  static constexpr PaneIDT kMarkAscendingNodeSwitch = 20525;
  static constexpr PaneIDT kMarkDescendingNodeSwitch = 20526;
  static constexpr PaneIDT kMarkPericentreSwitch = 20527;
  static constexpr PaneIDT kOrbitBrightnessSlider = 20545;
  static constexpr PaneIDT kSpecularLightingSwitch = 20557;
  static constexpr PaneIDT kMarkOrbitPointsSwitch = 20559;
  static constexpr PaneIDT kHelpTagsSwitch = 20560;

 protected:
  void FinishCreateSelf() override;

 private:
  // Creation: fills and listens to every pane the page has.
  void FillControls(TValueList& working);
  void FillStarImagePopup(TValueList& working);
  // A change: stores into the list and carries out the control's effects.
  void HandleChange(const TMessage& message, TValueList& changes);
  bool HandleSpecialChange(const TMessage& message, TValueList& changes);
  void ChooseStarImages(TValueList& changes);
  void RestoreDefaults(SInt32 button, TValueList& changes);
  void OpenWebPage(SInt16 index);
  // Reads the change list into this application at once, whatever the dialog.
  void ReadAtOnce(TValueList& changes);
  void AskRestart();
  void AskClearCaches();
  void ShowAzimuthLabel(double azimuthRadians);

  LPane* Find(PaneIDT id);
  void EnablePane(PaneIDT id, bool on);
  void RedrawPreview();
  void RefreshWindows();

  TPreferenceDialog* fPrefDialog = nullptr;  // not owned
  LPane* fPreviewPane = nullptr;             // not owned: 'Demo', the star-brightness preview
};
