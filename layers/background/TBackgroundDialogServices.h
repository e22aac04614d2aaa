#pragma once
// What the background's dialogs and rows need of the layers above them: every sky window
// redrawn after a town glow or the sound changed, and the dome controller's sending of
// preferences to its render machines. The application shell installs its own; the defaults
// redraw the active sky window and send nothing (a program without a dome network).

class TValueList;

class TBackgroundDialogServices {
 public:
  virtual ~TBackgroundDialogServices();

  virtual void RefreshAllScenes();
  // The list as it stands, to the render machines (the dome controller only).
  virtual void SendThesePrefsToLumenvault(TValueList* list);
  // The preferences every render machine must share, the town glows among them.
  virtual void SendIdenticalPrefsToLumenvault();

  static TBackgroundDialogServices& Get();
  static void Set(TBackgroundDialogServices* services);  // not owned; null restores the defaults
};
