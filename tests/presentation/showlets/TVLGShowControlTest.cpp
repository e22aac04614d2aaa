// The requests to the show-control program: which fields may stand in a request, and the
// requests themselves as the program (a stand-in on a loopback port of the test's choosing)
// receives them from the dome network's sending thread.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/showlets/TVLGShowControl.h"
#include "presentation/showlets/TVLGShowlet.h"
#include "presentation/showlets/TVLGShowletGroup.h"
#include "presentation/showlets/TVLGShows.h"
#include "tests/support/FakeShowControlProgram.h"

namespace {

// A product with the dome role, which the requests need: with a plain TProduct they return false
// and send nothing, as a test below shows.
class DomeEdition : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
};

// A request has the form "group/key, state", so a slash or comma inside a name or key would move
// the borders between its fields. Control characters and empty fields are refused too, while
// spaces and "@" pass unchanged.
TEST(ShowletRequestText, FieldsThatWouldChangeTheRequestAreRefused) {
  struct Case {
    const char* group;
    const char* key;
    const char* state;
    const char* expected;  // null: refused
  };
  const Case kCases[] = {
      {"Main", "intro", "PLAY", "Main/intro, PLAY"},
      {"Main Show", "_ _", "INACTIVE", "Main Show/_ _, INACTIVE"},
      {"Main@2", "intro", "STOP", "Main@2/intro, STOP"},  // kept as it stands, never substituted
      {"Main/Other", "intro", "PLAY", nullptr},
      {"Main", "intro, STOP", "PLAY", nullptr},
      {"Main", "a/b", "PLAY", nullptr},
      {"Main\r", "intro", "PLAY", nullptr},
      {"Main", "in\ttro", "PLAY", nullptr},
      {"Main", "intro\x7f", "PLAY", nullptr},
      {"", "intro", "PLAY", nullptr},
      {"Main", "", "PLAY", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.group) + "|" + c.key);
    // Filled beforehand, so that a refusal can be seen to leave the caller's text alone.
    LStr255 text("untouched");
    const bool built = TVLGShowControl::BuildRequestText(LStr255(c.group), c.key, LStr255(c.state), text);
    EXPECT_EQ(built, c.expected != nullptr);
    EXPECT_EQ(ToStdString(text), c.expected != nullptr ? c.expected : "untouched");
  }
  LStr255 text;
  // A null key is refused in the same way as an empty one.
  EXPECT_FALSE(TVLGShowControl::BuildRequestText(LStr255("Main"), nullptr, LStr255("PLAY"), text));
  // Too long for one request: refused rather than cut.
  EXPECT_FALSE(TVLGShowControl::BuildRequestText(LStr255(std::string(200, 'g').c_str()),
                                                 std::string(100, 'k').c_str(), LStr255("PLAY"), text));
}

// Address and port must both match: the right port from another machine is turned down, and so is
// another port on the loopback address.
TEST(ShowletRequestText, OnlyTheLoopbackAddressNamingTheProgramsPortSpeaksForIt) {
  TVLGShowControl::SetPort(56892);
  EXPECT_TRUE(TVLGShowControl::IsShowControlMessage("127.0.0.1", 56892));
  EXPECT_FALSE(TVLGShowControl::IsShowControlMessage("127.0.0.1", 56895));
  EXPECT_FALSE(TVLGShowControl::IsShowControlMessage("10.0.0.7", 56892));
  TVLGShowControl::SetPort(0);  // out of range: the default
  EXPECT_EQ(TVLGShowControl::GetPort(), TVLGShowControl::kDefaultPort);
}

class ShowletRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fProgram.Start(0));
    // The program must have started by now, since its port is known only then.
    TVLGShowControl::SetPort(fProgram.GetPort());
    fReply = std::make_unique<TTCPReplyMasterThread>();
    ASSERT_TRUE(fReply->Init(2));
    ASSERT_EQ(fReply->Run(), 0);
    // Set once the thread runs; the requests leave through this global pointer, which does not own
    // the thread.
    gTCPReplyThread = fReply.get();
    TVLGShows* shows = TVLGShows::Inst();
    // The model is shared by the tests in this program, so what an earlier one left is cleared
    // first.
    shows->RebuildShows();
    TValueList report(1, 2);
    report.SetBoolean(LStr255("VLGShow_Available"), true, 0);
    report.Set(LStr255("VLGShow_Showlet"), LStr255("Main/Intro, intro-key"), 0);
    shows->ReadFromValueList(&report);
    fIntro = shows->GetGroupWithName(LStr255("Main"))->GetShowletWithName(LStr255("Intro"));
  }
  void TearDown() override {
    // Cleared before the thread is destroyed, so that the global never points to a thread that is
    // gone.
    gTCPReplyThread = nullptr;
    fReply.reset();
    fProgram.Stop();
    TVLGShowControl::SetPort(TVLGShowControl::kDefaultPort);
    TProduct::SetProduct(nullptr);
  }

  FakeShowControlProgram fProgram;
  std::unique_ptr<TTCPReplyMasterThread> fReply;
  TVLGShowlet* fIntro = nullptr;
};

TEST_F(ShowletRequests, ToggleRequestsReachTheProgramInTheStatesOrderNamingTheReplyPort) {
  TProduct::SetProduct(new DomeEdition);
  // One at a time, as a presenter clicks: what is posted while the sending thread first
  // connects is dropped by the dome network.
  ASSERT_TRUE(fIntro->RequestVLGToToggleState());  // inactive
  ASSERT_TRUE(fProgram.WaitForRequests(1, 5.0));
  // Set by hand, because a request leaves the model's state as it is and this program sends no
  // report.
  fIntro->SetState(kShowletPlaying);
  ASSERT_TRUE(fIntro->RequestVLGToToggleState());
  ASSERT_TRUE(fProgram.WaitForRequests(2, 5.0));
  fIntro->SetState(kShowletPaused);
  ASSERT_TRUE(fIntro->RequestVLGToToggleState());
  ASSERT_TRUE(fProgram.WaitForRequests(3, 5.0));
  // Rewinding sends "_ _" in place of the showlet's key, with the state INACTIVE.
  ASSERT_TRUE(fIntro->RequestVLGToRewindAndPlay());
  ASSERT_TRUE(fProgram.WaitForRequests(4, 5.0));
  const std::vector<std::string> expected{"Main/intro-key, PLAY", "Main/intro-key, STOP", "Main/intro-key, PAUSE",
                                          "Main/_ _, INACTIVE"};
  EXPECT_EQ(fProgram.GetRequests(), expected);
  for (long port : fProgram.GetReplyPorts()) EXPECT_EQ(port, TVLGShowControl::GetReplyPort());
  // The requests asked; the model waits for the program's report.
  EXPECT_EQ(fIntro->GetState(), kShowletPaused);
}

TEST_F(ShowletRequests, AnEditionWithoutADomeRoleSendsNothing) {
  TProduct::SetProduct(new TProduct);
  EXPECT_FALSE(fIntro->RequestVLGToToggleState());
  EXPECT_FALSE(fIntro->RequestVLGToRewindAndPlay());
  // That nothing comes can only be shown by waiting, so this test takes the full half second.
  EXPECT_FALSE(fProgram.WaitForRequests(1, 0.5));
}

TEST_F(ShowletRequests, AShowletWhoseKeyWouldInjectAFieldSendsNothing) {
  TProduct::SetProduct(new DomeEdition);
  TValueList report(1, 2);
  report.SetBoolean(LStr255("VLGShow_Available"), true, 0);
  // With this key the request would read "Main/a/b, PLAY", with one slash too many. The listing
  // accepts the showlet all the same; the refusal comes when the request is built.
  report.Set(LStr255("VLGShow_Showlet"), LStr255("Main/Sneaky, a/b"), 0);
  TVLGShows::Inst()->ReadFromValueList(&report);
  TVLGShowlet* sneaky = TVLGShows::Inst()->GetGroupWithName(LStr255("Main"))->GetShowletWithName(LStr255("Sneaky"));
  ASSERT_NE(sneaky, nullptr);
  EXPECT_FALSE(sneaky->RequestVLGToToggleState());
  // A good request follows the refused one. Being the first to arrive, it shows that nothing was
  // sent ahead of it, and the short wait after it that nothing came later.
  ASSERT_TRUE(fIntro->RequestVLGToToggleState());
  ASSERT_TRUE(fProgram.WaitForRequests(1, 5.0));
  EXPECT_FALSE(fProgram.WaitForRequests(2, 0.3));
  EXPECT_EQ(fProgram.GetRequests().front(), "Main/intro-key, PLAY");
}

}  // namespace
