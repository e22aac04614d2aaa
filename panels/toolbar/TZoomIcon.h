#pragma once
// TZoomIcon: the toolbar's zoom-in (user constant 1) and zoom-out buttons. Held, they zoom
// the sky view about its centre step by step (zooming in to half a degree or less locks the
// chart centre when nothing is locked); let go, the field of view is recorded as one
// undoable change from the field at the press. The field-of-view display beside them ('fovD'
// in the same view) follows every step. Messages 10500 and 10501 disable and enable the
// zoom-out icon, 10502 and 10503 the zoom-in icon, for a layout that links a control to them;
// this program's toolbars link none, so the icons stay enabled and a held icon simply stops
// changing the view at the field's limits. Created from layouts as 'ZooI'; the main toolbar
// knows them as 'ZoIn' and 'ZoOu'.

#include "foundation/system/LListener.h"
#include "scene/TScenePushButton.h"

class TFOVDisplay;

class TZoomIcon : public TScenePushButton, public LListener {
 public:
  static constexpr SInt32 kClassID = 'ZooI';
  static constexpr PaneIDT kZoomInPaneID = 'ZoIn';
  static constexpr PaneIDT kZoomOutPaneID = 'ZoOu';
  static constexpr SInt32 kDisableZoomOut = 10500;
  static constexpr SInt32 kEnableZoomOut = 10501;
  static constexpr SInt32 kDisableZoomIn = 10502;
  static constexpr SInt32 kEnableZoomIn = 10503;

  explicit TZoomIcon(LStream* stream);
  // paneInfo.userCon 1 makes the zoom-in icon.
  TZoomIcon(const SPaneInfo& paneInfo, MessageT valueMessage, const LStr255& overlayName);
  ~TZoomIcon() override;

  void ChangeSceneParameters() override;
  void PreTrack() override;
  void PostTrack() override;
  void UpdateOtherInfo() override;
  void ListenToMessage(const TMessage* message) override;

  bool IsZoomIn() const { return fZoomIn; }
  TFOVDisplay* GetFOVDisplay() const { return fFOVDisplay; }

  static void RegisterClass();

 protected:
  void FinishCreateSelf() override;

 private:
  void ShowFieldNow();

  bool fZoomIn = false;
  double fStartHFOV = 0.0;  // radians, at the press
  double fStartVFOV = 0.0;
  TFOVDisplay* fFOVDisplay = nullptr;  // not owned
};
