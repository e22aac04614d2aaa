// The application's handlers on the event loop: keys in their order (the handler below, the
// sky document's peek, the target's chain), commands with the standard Quit and
// Preferences, and activation, which makes every scene recompute its frame rate.

#include "app/UCarbonEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "render/UDrawingUtils.h"
#include "foundation/strings/LString.h"
#include "scene/TScene.h"
#include "tests/app/ApplicationTest.h"

namespace {

// A commander that records what reaches it as the target.
class Recorder : public LCommander {
 public:
  // The parent given here only links the recorder into the command chain. Both overrides below
  // return true without calling it, so whatever reaches the recorder stops there.
  explicit Recorder(LCommander* super) : LCommander(super) {}
  bool HandleKeyPress(const EventRecord& event) override {
    fKeys.push_back(event);
    return true;
  }
  // Taking every command keeps it from going on up to the application, so a test can send Quit
  // without the program acting on it.
  bool ObeyCommand(CommandT command, void*) override {
    fCommands.push_back(command);
    return true;
  }
  std::vector<EventRecord> fKeys;
  std::vector<CommandT> fCommands;
};

// Builds a raw key event with its character, key code and modifiers, sends it through the
// application's event target and returns what the handlers answered. The event made here is
// released here, so a handler that wants to keep something must copy it, as Recorder does.
OSStatus SendKey(UInt32 kind, UInt8 character, UInt32 keyCode, UInt32 modifiers = 0) {
  EventRef event = CreateEvent(kEventClassKeyboard, kind);
  SetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, 1, &character);
  SetEventParameter(event, kEventParamKeyCode, typeUInt32, sizeof keyCode, &keyCode);
  SetEventParameter(event, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
  const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
  ReleaseEvent(event);
  return status;
}

OSStatus SendCommand(UInt32 commandID) {
  HICommand command;
  command.commandID = commandID;
  EventRef event = CreateEvent(kEventClassCommand, kEventCommandProcess);
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
  const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
  ReleaseEvent(event);
  return status;
}

OSStatus SendMenuEnable(LMenu* menu) {
  // The event parameter is copied from an address, so the menu is first converted to a MenuRef
  // held in a variable of its own.
  MenuRef ref = menu;
  EventRef event = CreateEvent(kEventClassMenu, kEventMenuEnableItems);
  SetEventParameter(event, kEventParamDirectObject, typeMenuRef, sizeof ref, &ref);
  const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
  ReleaseEvent(event);
  return status;
}

void SendActivation(UInt32 kind) {
  EventRef event = CreateEvent(kEventClassApplication, kind);
  SendEventToEventTarget(event, GetApplicationEventTarget());
  ReleaseEvent(event);
}

// Below the application's handlers: takes the key 'x' as the window system would take a
// key equivalent.
OSStatus TakesX(EventHandlerCallRef, EventRef event, void*) {
  UInt8 character = 0;
  GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &character);
  // noErr ends the event's journey, while eventNotHandledErr lets it go on to the application's
  // own handling.
  return character == 'x' ? noErr : eventNotHandledErr;
}

// Brings the application up to the point where its handlers are installed, without running its
// loop. The tests then push single events through the handlers by hand.
class ApplicationEvents : public ApplicationTest {
 protected:
  ApplicationEvents() : ApplicationTest("application-events") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    // After a failed start nothing is installed and fBelow stays null, which TearDown checks.
    if (!StartedUp()) return;
    fApp->Initialize();
    fApp->StartUp();
    const EventTypeSpec keys[] = {{kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyRepeat}};
    // Carbon calls the handler installed last first, so this one must go in before the
    // application's handlers to lie below them. The 2 is the number of entries in keys and has to
    // change with it.
    InstallEventHandler(GetApplicationEventTarget(), &TakesX, 2, keys, nullptr, &fBelow);
    fApp->InstallEventHandlers();  // as Run does, above the handler of the test
  }
  void TearDown() override {
    if (fBelow != nullptr) RemoveEventHandler(fBelow);
    // The recorder was built with the application as its parent, so it goes before the base class
    // takes the application down.
    fRecorder.reset();
    ApplicationTest::TearDown();
  }
  // Makes a fresh recorder under the application and forces it to be the target. A second call in
  // one test destroys the first recorder, so a reference from the earlier call is then dangling.
  Recorder& Target() {
    fRecorder = std::make_unique<Recorder>(fApp.get());
    LCommander::ForceTargetSwitch(fRecorder.get());
    return *fRecorder;
  }

  EventHandlerRef fBelow = nullptr;
  std::unique_ptr<Recorder> fRecorder;
};

TEST_F(ApplicationEvents, AKeyDownAndARepeatReachTheTargetAsKeyDownsWithTheUnsignedCharacter) {
  Recorder& target = Target();
  // 0xC4 lies above 127, so it would turn negative in a signed char and spill ones over the key
  // code. Kept unsigned, the message is the key code 0x27 shifted up eight bits with 0xC4 below
  // it: 0x27C4.
  EXPECT_EQ(SendKey(kEventRawKeyDown, 0xC4, 0x27, shiftKey), noErr);
  EXPECT_EQ(SendKey(kEventRawKeyRepeat, 0xC4, 0x27), noErr);
  ASSERT_EQ(target.fKeys.size(), 2u);
  for (const EventRecord& key : target.fKeys) {
    EXPECT_EQ(key.what, keyDown);
    EXPECT_EQ(key.message, 0x27C4u);
  }
  EXPECT_EQ(target.fKeys[0].modifiers, shiftKey);
  // Key up never counts as handled and never reaches the target.
  EXPECT_EQ(SendKey(kEventRawKeyUp, 0xC4, 0x27), eventNotHandledErr);
  EXPECT_EQ(target.fKeys.size(), 2u);
}

TEST_F(ApplicationEvents, AKeyTheHandlerBelowTakesNeverReachesTheTarget) {
  Recorder& target = Target();
  // noErr alone does not tell who took the key, since the recorder would give it too. The empty
  // list shows that it was TakesX.
  EXPECT_EQ(SendKey(kEventRawKeyDown, 'x', 0x07), noErr);
  EXPECT_TRUE(target.fKeys.empty());
  EXPECT_EQ(SendKey(kEventRawKeyDown, 'y', 0x10), noErr);
  EXPECT_EQ(target.fKeys.size(), 1u);
}

TEST_F(ApplicationEvents, TheSkyDocumentPeeksAtTheSpaceBarWhoeverIsTheTarget) {
  Recorder& target = Target();
  // The flag is static and outlives a single test, so it must be seen to be down before the key
  // press can prove anything.
  ASSERT_FALSE(TCorvantisDoc::IsSpaceKeyDown());
  SendKey(kEventRawKeyDown, ' ', kVK_Space);
  EXPECT_TRUE(TCorvantisDoc::IsSpaceKeyDown()) << "the peek saw the space bar";
  EXPECT_TRUE(IsSpaceKeyDown()) << "and the flag the tools read for the hand is set";
  EXPECT_EQ(target.fKeys.size(), 1u) << "and the target got it too";
  // A key up is not passed to the target, yet the peek has to see it, or the space bar would seem
  // held down for good.
  SendKey(kEventRawKeyUp, ' ', kVK_Space);
  EXPECT_FALSE(TCorvantisDoc::IsSpaceKeyDown());
  EXPECT_FALSE(IsSpaceKeyDown());
}

TEST_F(ApplicationEvents, TheStandardQuitAndPreferencesCommandsArriveAs110And127) {
  Recorder& target = Target();
  EXPECT_EQ(SendCommand(kHICommandQuit), noErr);
  EXPECT_EQ(SendCommand(kHICommandPreferences), noErr);
  EXPECT_EQ(target.fCommands, (std::vector<CommandT>{cmd_Quit, cmd_Preferences}));

  LCommander::ForceTargetSwitch(nullptr);
  EXPECT_EQ(SendCommand(kHICommandQuit), eventNotHandledErr) << "without a target nothing obeys";
}

TEST_F(ApplicationEvents, TheBackgroundSlowsEveryScenesFrameRateAndTheFrontRestoresItAndTheTarget) {
  TScene* scene = TCorvantisDoc::GetTopDocument()->GetScene();
  ASSERT_NE(scene, nullptr);
  // No recorder is used here: the target that startup left is the one to be restored. It must not
  // be null, or the comparison after activation could pass with nothing restored.
  LCommander* target = LCommander::GetTarget();
  ASSERT_NE(target, nullptr);
  const double front = scene->GetFrameRate();

  SendActivation(kEventAppDeactivated);
  EXPECT_EQ(LCommander::GetTarget(), nullptr);
  EXPECT_LT(scene->GetFrameRate(), front) << "a scene in the background draws less often";

  SendActivation(kEventAppActivated);
  EXPECT_EQ(LCommander::GetTarget(), target);
  EXPECT_DOUBLE_EQ(scene->GetFrameRate(), front);
}

TEST_F(ApplicationEvents, WithoutATargetAnOpeningMenuHasEveryItemAndItsTitleDisabled) {
  // The menu handler has to find the bar made below, so no other bar may be current.
  ASSERT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr) << "no menu bar resource in this build";
  auto bar = std::make_unique<LMenuBar>();
  auto* menu = new LMenu(300, LStr255("Sky"));
  // The last argument is the item to insert after: 0 puts Quit first and 1 puts About behind it.
  // They are items 1 and 2 in the checks, and item 0 stands for the menu's title.
  menu->InsertCommand(LStr255("Quit"), cmd_Quit, 0);
  menu->InsertCommand(LStr255("About"), cmd_About, 1);
  bar->InstallMenu(menu);
  // Starting with the title disabled makes the first update a real change, which the bar's change
  // count can show.
  menu->DisableItem(0);

  // The application obeys both, wherever the target is below it.
  UInt32 changes = bar->GetChangeCount();
  EXPECT_EQ(SendMenuEnable(menu), noErr);
  EXPECT_TRUE(menu->IsItemEnabled(1));
  EXPECT_TRUE(menu->IsItemEnabled(2));
  EXPECT_TRUE(menu->IsItemEnabled(0)) << "the title follows its items";
  EXPECT_EQ(bar->GetChangeCount(), changes + 1) << "the title changed: the bar is redrawn";
  changes = bar->GetChangeCount();
  SendMenuEnable(menu);
  EXPECT_EQ(bar->GetChangeCount(), changes) << "nothing changed: no redraw";

  // With no target there is no chain to ask, so both items go off and the title follows. That is
  // one more change on top of the count taken after the first update.
  LCommander::ForceTargetSwitch(nullptr);
  SendMenuEnable(menu);
  EXPECT_FALSE(menu->IsItemEnabled(1));
  EXPECT_FALSE(menu->IsItemEnabled(2));
  EXPECT_FALSE(menu->IsItemEnabled(0));
  EXPECT_EQ(bar->GetChangeCount(), changes + 1);

  // This menu is never installed in the bar, so the test deletes it itself.
  auto* stranger = new LMenu(301, LStr255("Elsewhere"));
  EXPECT_EQ(SendMenuEnable(stranger), eventNotHandledErr) << "a menu the bar does not hold";
  delete stranger;
}

TEST(MakeOldEventRecord, TicksAreRoundedAndMissingParametersAreZero) {
  // This test has no fixture to start the application, so it sets up the event loop itself before
  // making an event.
  ASSERT_TRUE(InitEventLoop());
  EventRef event = CreateEvent(kEventClassMouse, kEventMouseMoved);
  SetEventTime(event, 2.0 + 0.6 / 60.0);  // 120.6 ticks
  EventRecord record;
  // The record is filled with values other than the expected ones, so the zeros below prove that
  // these fields are overwritten even when the event has no such parameter.
  record.what = keyDown;
  record.message = 7;
  record.where = Point{5, 6};
  record.modifiers = 9;
  UCarbonEvents::MakeOldEventRecord(event, record);
  EXPECT_EQ(record.what, nullEvent);
  EXPECT_EQ(record.message, 0u);
  // 2.01 seconds at 60 ticks a second are 120.6 ticks. Cutting off the fraction would give 120,
  // rounding gives 121.
  EXPECT_EQ(record.when, 121u);
  EXPECT_EQ(record.where.v, 0);
  EXPECT_EQ(record.where.h, 0);
  EXPECT_EQ(record.modifiers, 0);

  const Point where{30, 40};
  // The value is wider than the record's 16-bit field. The bit of cmdKey, 0x0100, is already set
  // in 0x12345, so the low half that must arrive is 0x2345.
  const UInt32 modifiers = 0x12345u | cmdKey;
  SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
  SetEventParameter(event, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
  UCarbonEvents::MakeOldEventRecord(event, record);
  EXPECT_EQ(record.where.v, 30);
  EXPECT_EQ(record.where.h, 40);
  EXPECT_EQ(record.modifiers, UInt16(modifiers & 0xFFFF));
  ReleaseEvent(event);
}

}  // namespace
