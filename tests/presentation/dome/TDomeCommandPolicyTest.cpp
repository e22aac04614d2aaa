// Which machine of a dome may ask what: every command of string list 10193 against both
// roles, the sender check, and the log line of each refused command.

#include <gtest/gtest.h>

#include "DomeNetworkFixture.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/TDomeCommandPolicy.h"

namespace {

using Role = TDomeCommandPolicy::Role;

TEST(DomeCommandPolicy, EachCommandOfTheListIsAcceptedByOneRoleAlone) {
  // Item 14 marks a document list that carries commands; 8 and 15 to 18 name nothing.
  struct Case {
    SInt16 item;
    bool renderMachine, controller;
  };
  constexpr Case kCases[] = {
      {1, true, false},   {2, true, false},   {3, false, true},   {4, true, false},  {5, true, false},
      {6, true, false},   {7, false, true},   {8, false, false},  {9, true, false},  {10, true, false},
      {11, true, false},  {12, true, false},  {13, true, false},  {14, false, false}, {15, false, false},
      {16, false, false}, {17, false, false}, {18, false, false}, {19, true, false}, {20, true, false},
      {21, true, false},  {0, false, false},  {22, false, false},
  };
  const TDomeCommandPolicy render(Role::kRenderMachine, "192.0.2.1");
  const TDomeCommandPolicy controller(Role::kController, "192.0.2.2");
  for (const Case& c : kCases) {
    EXPECT_EQ(render.AllowsCommand(c.item), c.renderMachine) << "item " << c.item;
    EXPECT_EQ(controller.AllowsCommand(c.item), c.controller) << "item " << c.item;
    // The commands that run on a machine have their keys.
    if (c.renderMachine || c.controller) {
      EXPECT_GT(LStr255(10193, c.item).Length(), 0) << "item " << c.item;
    }
  }
  EXPECT_TRUE(render.AcceptsDocument());
  EXPECT_FALSE(controller.AcceptsDocument());
}

TEST(DomeCommandPolicy, OnlyTheConfiguredMachineIsHeard) {
  const TDomeCommandPolicy render(Role::kRenderMachine, "192.0.2.1");
  EXPECT_TRUE(render.AcceptsSender("192.0.2.1"));
  EXPECT_FALSE(render.AcceptsSender("192.0.2.10"));
  EXPECT_FALSE(render.AcceptsSender("127.0.0.1"));
  EXPECT_FALSE(render.AcceptsSender(""));
  // A peer that could not be resolved: nobody.
  EXPECT_FALSE(TDomeCommandPolicy(Role::kController, "").AcceptsSender(""));
}

class DomeCommandPolicyLog : public dometest::DomeNetworkTest {};

TEST_F(DomeCommandPolicyLog, EachRefusedCommandIsLoggedOnceWithItsSender) {
  TValueList commands(1, 2);
  for (SInt16 item : {2, 3, 7, 9}) commands.Set(LStr255(10193, item), LStr255(10194, 1), 0);
  const TDomeCommandPolicy controller(Role::kController, "127.0.0.1");
  EXPECT_EQ(controller.LogRefusedCommands(commands, "127.0.0.5"), 2);  // 2 and 9
  const std::string quit = "Dropped command \"" + ToStdString(LStr255(10193, 9)) + "\" from 127.0.0.5";
  EXPECT_TRUE(LogContains(quit));
  const TDomeCommandPolicy render(Role::kRenderMachine, "127.0.0.1");
  EXPECT_EQ(render.LogRefusedCommands(commands, "127.0.0.1"), 2);  // 3 and 7
}

}  // namespace
