#pragma once
// LCommander: a link of the chain of command. Commands (menu items, buttons, key equivalents)
// and key presses go to the target, the commander at the end of the on-duty chain, which
// obeys them or passes them on to its super-commander. Before a menu item is shown, the same
// chain is asked for the command's status (enabled, marked, its text); every command starts
// disabled and unmarked.
//
// On-duty states: on (the target and every super-commander of it), latent (off duty, but
// what would come back on duty when its branch is restored: each commander remembers its
// latent sub-commander, the branch that last held the target) and off.
//
// A commander deletes its sub-commanders with itself; a dying commander that is on duty
// hands the target to its super-commander first.

#include <vector>

#include "platform/EventLoop.h"
#include "render/LAttachable.h"

class LAction;

using CommandT = SInt32;

// Command numbers of the class library's menus.
enum : CommandT {
  cmd_Nothing = 0,
  cmd_About = 101,
  cmd_New = 102,
  cmd_Open = 103,
  cmd_Close = 104,
  cmd_Save = 105,
  cmd_SaveAs = 106,
  cmd_Revert = 107,
  cmd_PageSetup = 108,
  cmd_Print = 109,
  cmd_Quit = 110,
  cmd_Undo = 111,
  cmd_Cut = 112,
  cmd_Copy = 113,
  cmd_Paste = 114,
  cmd_Clear = 115,
  cmd_SelectAll = 116,
  cmd_PrintOne = 117,
  cmd_SaveCopyAs = 118,
  cmd_Preferences = 127,
  cmd_Redo = 128,
};

// The check mark of a menu item.
constexpr UInt16 checkMark = 18;
constexpr UInt16 noMark = 0;

enum ETriState : UInt8 { triState_Off = 0, triState_Latent = 1, triState_On = 2 };

// What a command-status question carries to attachments (msg_CommandStatus).
struct SCommandStatus {
  CommandT command = cmd_Nothing;
  Boolean* enabled = nullptr;
  Boolean* usesMark = nullptr;
  UInt16* mark = nullptr;
  StringPtr name = nullptr;  // 256 bytes
};

class LCommander : public virtual LAttachable {
 public:
  // Joins the default commander (sDefaultCommander), when there is one.
  LCommander();
  // Joins the given super-commander (none when null).
  explicit LCommander(LCommander* superCommander);
  LCommander(const LCommander&) = delete;
  LCommander& operator=(const LCommander&) = delete;
  ~LCommander() override;

  // ---- The chain
  LCommander* GetSuperCommander() const { return fSuperCommander; }
  virtual void SetSuperCommander(LCommander* superCommander);
  const std::vector<LCommander*>& GetSubCommanders() const { return fSubCommanders; }
  // The sub-commander (or deeper commander) that RestoreTarget follows from here.
  void SetLatentSub(LCommander* sub) { fLatentSub = sub; }
  LCommander* GetLatentSub() const { return fLatentSub; }

  // ---- Target and duty
  static LCommander* GetTarget() { return sTarget; }
  // Makes the commander the target when the present target lets go (AllowDontBeTarget) and
  // it accepts (AllowBeTarget); false, with nothing changed, otherwise.
  static bool SwitchTarget(LCommander* newTarget);
  // Makes the commander (or none) the target without asking.
  static void ForceTargetSwitch(LCommander* newTarget);
  // Makes the end of the latent chain from here the target.
  virtual void RestoreTarget();
  bool IsTarget() const { return sTarget == this; }
  bool IsOnDuty() const { return fOnDuty == triState_On; }
  ETriState GetOnDutyState() const { return fOnDuty; }

  virtual bool AllowBeTarget(LCommander* newTarget);
  virtual bool AllowDontBeTarget(LCommander* newTarget);

  // ---- Commands, command status and keys
  // Attachments first (the message is the command number), then ObeyCommand.
  bool ProcessCommand(CommandT command, void* ioParam = nullptr);
  // Attachments first (msg_CommandStatus), then FindCommandStatus. name is 256 bytes.
  void ProcessCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                            StringPtr outName);
  // Attachments first (msg_KeyPress), then HandleKeyPress.
  bool ProcessKeyPress(const EventRecord& keyEvent);
  // The defaults pass the question up the chain; at the top a command is not obeyed, is
  // disabled, and a key is not handled.
  virtual bool ObeyCommand(CommandT command, void* ioParam);
  virtual void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 StringPtr outName);
  virtual bool HandleKeyPress(const EventRecord& keyEvent);

  // Offers the action to the attachments (msg_PostAction), then passes it up; at the top an
  // action nobody keeps is done (Redo) and deleted, as is one that is not postable.
  virtual void PostAction(LAction* action);

  // ---- Quitting and closing
  // Asks every sub-commander, then this one (AttemptQuitSelf); false stops the quit.
  virtual bool AttemptQuit(SInt32 saveOption);
  virtual bool AttemptQuitSelf(SInt32 saveOption);
  virtual bool AllowSubRemoval(LCommander* sub);

  // ---- Menus
  // Asks the menus to update their items' status at the next chance.
  static void SetUpdateCommandStatus(bool update) { sUpdateCommandStatus = update; }
  static bool GetUpdateCommandStatus() { return sUpdateCommandStatus; }

  static LCommander* sTarget;
  static LCommander* sTopCommander;      // the application
  static LCommander* sDefaultCommander;  // the super-commander of commanders made without one
  static bool sUpdateCommandStatus;

 protected:
  // Called as the commander becomes the target and stops being it.
  virtual void BeTarget();
  virtual void DontBeTarget();
  // Called as the commander comes on duty (newTarget: the target it serves) and goes off.
  virtual void PutOnDuty(LCommander* newTarget);
  virtual void TakeOffDuty();

  LCommander* fSuperCommander = nullptr;
  std::vector<LCommander*> fSubCommanders;
  LCommander* fLatentSub = nullptr;
  ETriState fOnDuty = triState_Off;
};
