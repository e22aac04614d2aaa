#pragma once
// One entry of the kind menu (the planner's type menu): a kind with its name and menu
// command. The list is built once: 'xxxx' (all kinds) with command 8500, then the
// vocabulary's kinds but the bare position, one command each up to 8575. Layer handlers
// turn on the kinds their layers can show; the menu offers the available ones.

#include <vector>

#include "foundation/strings/LString.h"
#include "selection/TSelection.h"

class TTypeMenuItem {
 public:
  static constexpr SInt32 kFirstKindCommand = 8500;

  TTypeMenuItem(const LStr255& name, ObjectType kind, SInt32 command) : fName(name), fKind(kind), fCommand(command) {}

  // The list, built on first call; the items live as long as the program.
  static const std::vector<TTypeMenuItem*>& GetMenuItems();
  // The kind of the item with the command (8500 to 8575); 'xxxx' for any other.
  static ObjectType Command2Kind(SInt32 command);
  // The first item of exactly this kind, or null.
  static TTypeMenuItem* GetItemForKind(ObjectType kind);
  // Marks the kind's item available, when there is one.
  static void TurnKindOn(ObjectType kind);

  const LStr255& GetName() const { return fName; }
  ObjectType GetKind() const { return fKind; }
  SInt32 GetCommand() const { return fCommand; }
  bool IsAvailable() const { return fAvailable != 0; }
  void SetAvailable(bool available) { fAvailable = available ? 1 : 0; }

  static SInt32 sLastKindCommand;

 private:
  LStr255 fName;
  ObjectType fKind;
  SInt32 fCommand;
  UInt8 fAvailable = 0;
};
