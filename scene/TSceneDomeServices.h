#pragma once
// What the sky view sends to the other machines of a dome: live changes, the whole
// document, the end of its animations and the periodic request for scene information. The
// dome network installs its own at start-up on dome editions; the defaults stand for a
// program without one and send nothing.

class TScene;
class TValueList;

class TSceneDomeServices {
 public:
  virtual ~TSceneDomeServices();

  static TSceneDomeServices& Get();
  static void Set(TSceneDomeServices* services);  // not owned; null restores the defaults

  // A value list sent live to the render machines (the document's second section).
  virtual void SendOptionsViaTCP(TScene*, const TValueList*, bool /*fullReset*/) {}
  virtual void SendFullFileViaTCP(TScene*) {}
  // A list of commands sent to the render machines (the message's first section).
  virtual void SendCommands(TScene*, const TValueList*) {}
  // The render machines end their animations too, with the cross-fade time (seconds; 0.01
  // or less for none).
  virtual void SendFinalizeAnimations(TScene*, double /*crossFade*/) {}
  // Asks the render machines for their scene information (dome controllers, every 1.5 s).
  virtual void RequestSceneInfo(TScene*) {}
};
