#pragma once
// The main-thread side of the dome network for one document: starts the network's threads
// (once for the program; a later controller only takes over the delivery), and applies on
// the main thread each message the queue reader hands over, one at a time, in arrival
// order: the document or options list first, then the commands. Its scene polls it every
// 0.01 s. On the controlling machine it also shows the scene information its render
// machine reports, and reacts when a send to the render machine fails.
//
// What is applied is outside input: the sender must be the configured other machine of
// the dome, and each command must be one this machine's role accepts (TDomeCommandPolicy);
// the rest is dropped with a line in the network's log.

#include <atomic>

#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"
#include "presentation/TDomeMessageHandOff.h"
#include "scene/TSceneDomeLink.h"

class TCorvantisDoc;
class TDomeCommandPolicy;
class TDomeTCPMessage;
class TValueList;

class TDocController : public TDomeMessageHandOff, public TSceneDomeLink, public LListener {
 public:
  TDocController(TCorvantisDoc* document, long listeningPort);
  ~TDocController() override;

  SInt32 GetPortWeAreListeningOn() const override;
  bool AppearsToHaveConnectedToServer() const override;
  // The scene's poll: the pending message applied and the reader let go; else a lost
  // connection handled. Nothing while a message is being applied (re-entered event loop).
  void DealWithPossibleThreadMessage() override;

  // Applies one message (main thread).
  void DoOptionsCommandsAndPrefs(TDomeTCPMessage& message);
  // Carries out the commands of a list of the message being applied: the commands list, or a
  // document list that asks for its remote commands. Nothing outside an application.
  void HandleCommands(TValueList* list);
  // A send to the render machine failed.
  void HandleClientDisconnection();
  // The render machine refuses this machine's messages (the two secrets differ).
  void HandleRefusal();
  // Scene information from the render machine (controlling machine). Its time is taken only
  // when it answers a request sent after the time was last changed here.
  void DoSceneInfoReceived(TValueList* list);
  // Preferences from the controlling machine (render machine).
  void HandleSetLumenvaultPrefs();
  // The render machine's answer to a preferences request (controlling machine).
  void HandleGetLumenvaultPrefs();

  // The toolbar's live-transmission button (main thread), and the listening socket's
  // accepted connection (the receiving thread: only noted, told to the application at the
  // next poll).
  void ListenToMessage(const TMessage* message) override;

  TCorvantisDoc* GetDocument() const { return fDocument; }
  bool IsApplying() const { return fApplying; }
  // The controller applying a message now, else null: the only one whose document may carry
  // out remote commands.
  static TDocController* GetApplyingController() { return sApplying; }
  // Scene information and live changes within this many seconds of the document's start
  // are not applied.
  static constexpr double kQuietSecondsAfterStart = 2.0;

 private:
  TDomeCommandPolicy MakePolicy() const;

  TCorvantisDoc* fDocument;
  bool fApplying = false;
  TDomeTCPMessage* fCurrentMessage = nullptr;  // while applying
  bool fSceneInfoTimeIsCurrent = true;         // of the scene information being applied
  static TDocController* sApplying;
};
