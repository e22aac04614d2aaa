#pragma once
// The document's share in the dome network: the messages a document composes for the other
// machines (commands, requests, options, the whole document, scene information,
// preferences), the switch of live transmission, and the scene's hooks that reach them. The
// application installs it at start-up on dome editions.
//
// Messages go to the configured other machine only: the render host preference and the
// edition's remote-server port. A render machine answers its configured controlling machine
// on that machine's configured port, never where a received header points.

#include <cstdint>

#include "platform/MacTypes.h"
#include "scene/TSceneDomeServices.h"

class LStr255;
class TCorvantisDoc;
class TScene;
class TValueList;

class TDomeSceneSharing : public TSceneDomeServices {
 public:
  // Installs the scene's hooks, the document's remote-command handler and the sky-window
  // hook that gives each sky window's scene its controller (dome editions only).
  static void Install();
  static void Uninstall();

  // ---- the scene's hooks
  void SendOptionsViaTCP(TScene* scene, const TValueList* list, bool fullReset) override;
  void SendFullFileViaTCP(TScene* scene) override;
  void SendCommands(TScene* scene, const TValueList* list) override;
  void SendFinalizeAnimations(TScene* scene, double crossFade) override;
  void RequestSceneInfo(TScene* scene) override;

  // ---- the document's senders (the scene may be null)
  // The list as the first section.
  static void SendCommandsViaTCP(TScene* scene, const TValueList* list, bool reset);
  // The list as the second section, only from the scene of a sky window.
  static void SendOptions(TScene* scene, const TValueList* list, bool reset);
  // The whole document, with the cross-fade time, as the second section with the reset flag.
  static void SendFullFile(TScene* scene);
  // The scene information, naming the request it answers (0: a request without a number).
  static void SendSceneInfo(TScene* scene, std::uint64_t request = 0);
  // The number a request or an answer carries as the value of the command item of string
  // list 10193; 0 when it carries none.
  static std::uint64_t RequestNumber(const TValueList& list, SInt16 item);
  static void SendPreferencesReply();
  static void RequestSceneInfoViaTCP(TScene* scene);
  // The quit command to the render machines, with the movie preferences as the third
  // section, the active scene's controller port as the reply port.
  static void SendQuitToRenderMachines();
  // The frame-rate text of scene information (under string list 10194 item 2): frames a
  // second and the share of each frame's time spent drawing (kept within 0 to 100), as
  // "%.0f fps (%.0f%%)".
  static void FormatFrameRate(double frameMS, double drawMS, LStr255& text);

  // Live transmission on or off; turning it on sends the shared preferences and the whole
  // document first, and the 'LivE' button of the document's window follows.
  static void SetLiveCommunicationWithLV(TCorvantisDoc* document, bool on);

  // Where messages go: the other machine's host and port.
  static void GetDestination(LStr255& host, long& port);
};
