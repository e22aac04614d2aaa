// The dome network in the running program: dome editions make its threads at start-up with
// settings from the preferences and the shared secret file; the network-log command turns
// its log on; messages sent by one side reach the other's main thread.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ApplicationTest.h"
#include "app/DomeNetworkStartUp.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/Folders.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/TTCPReceiveMasterThread.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TThreadSafeLogger.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr SInt32 kNetworkLogCommand = 5909;

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class DomeNetworkStartUp : public ApplicationTest {
 protected:
  DomeNetworkStartUp() : ApplicationTest("dome-network") {}

  void TearDown() override {
    dome_network::DeleteThreads();
    SetDomeNetworkSettings(TDomeNetworkSettings());
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // Initialises the application as the edition, the one before going as tear-down takes it.
  void StartAs(char edition) {
    dome_network::DeleteThreads();
    ReplaceApplicationAs(edition);
    fApp->Initialize();
  }

  void WriteSecret(const std::string& secret, mode_t mode) {
    const std::string path = dome_start_up::SharedSecretPath();
    testsupport::WriteFileBytes(path, secret + "\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
};

TEST_F(DomeNetworkStartUp, ADomeEditionMakesItsThreadsAndMessagesReachTheMainThread) {
  if (!StartedUp()) return;
  StartAs('p');
  EXPECT_EQ(gTCPReceiveThread, nullptr);  // not a dome edition
  EXPECT_EQ(gTCPReplyThread, nullptr);

  StartAs('d');
  ASSERT_NE(gTCPReceiveThread, nullptr);
  ASSERT_NE(gTCPQueueReaderThread, nullptr);
  ASSERT_NE(gTCPReplyThread, nullptr);
  ASSERT_NE(gTCPLogger, nullptr);
  EXPECT_EQ(gTCPReceiveThread->GetPoolSize(), UInt32(fApp->GetPreferences().tcpConnectionCount));
  EXPECT_FALSE(gTCPReceiveThread->IsAlive());  // started by the document controller
  // The first start made the secret, the user's alone; the render host ("localhost") is its
  // peer, so the loopback address alone listens.
  struct stat info {};
  ASSERT_EQ(stat(dome_start_up::SharedSecretPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(GetDomeNetworkSettings()->secret.size(), 64u);
  EXPECT_EQ(testsupport::ReadFileBytes(dome_start_up::SharedSecretPath()), GetDomeNetworkSettings()->secret + "\n");
  EXPECT_EQ(GetDomeNetworkSettings()->bindAddress, "127.0.0.1");
  EXPECT_TRUE(GetDomeNetworkSettings()->IsAllowedPeer("127.0.0.1"));
  EXPECT_EQ(GetDomeNetworkSettings()->messageLimit, 64 * 1024 * 1024);

  EXPECT_FALSE(gTCPLogger->IsLoggingOn());
  fApp->ObeyCommand(kNetworkLogCommand, nullptr);
  EXPECT_TRUE(gTCPLogger->IsLoggingOn());
  EXPECT_TRUE(fApp->GetPreferences().tcpLogging);

  TDomeMessageHandOff controller;
  dome_network::Start(0, &controller);
  // As a document's controller does before it goes: the network's threads forget it, and a
  // reader still waking from its hand-over has left it, before it is destroyed.
  struct Forget {
    TDomeMessageHandOff& controller;
    ~Forget() {
      dome_network::ForgetController(&controller);
      controller.Close();
    }
  } forget{controller};
  ASSERT_TRUE(WaitFor([] { return dome_network::ListeningPort() != 0; }));
  auto commands = std::make_unique<TValueList>(1, 2);
  commands->Set(LStr255("Command"), std::string("look north"), 0);
  TDomeTCPMessageSender(LStr255("127.0.0.1"), dome_network::ListeningPort(), 0, 0, commands.get(), nullptr, nullptr);
  std::string applied;
  ASSERT_TRUE(WaitFor([&] {
    controller.ApplyPendingMessage([&](TDomeTCPMessage& message) {
      LStr255 value;
      if (message.fCommandsList != nullptr && message.fCommandsList->Get(LStr255("Command"), value))
        applied = ToStdString(value);
    });
    return !applied.empty();
  }));
  EXPECT_EQ(applied, "look north");
  const std::string logPath = GetStateFolderPath() + "/DomeNetwork.log";
  EXPECT_TRUE(WaitFor([&] {
    return testsupport::ReadFileBytes(logPath).find("Detected new connection request from 127.0.0.1.") !=
           std::string::npos;
  }));
}

TEST_F(DomeNetworkStartUp, OnlyASecretFileOfTheUserAloneOpensTheNetworkBeyondThisMachine) {
  if (!StartedUp()) return;
  // A copy of the other machine's file is taken as it is.
  WriteSecret("the dome's secret", 0600);
  StartAs('s');
  EXPECT_EQ(GetDomeNetworkSettings()->secret, "the dome's secret");
  EXPECT_EQ(GetDomeNetworkSettings()->bindAddress, "127.0.0.1") << "the controlling machine is this one";
  TPreferencesFields preferences = fApp->GetPreferences();
  preferences.remoteServerHost = LStr255("192.0.2.7");
  const TDomeNetworkSettings elsewhere = dome_start_up::SettingsFrom(preferences, "the dome's secret");
  EXPECT_EQ(elsewhere.bindAddress, "0.0.0.0");
  EXPECT_TRUE(elsewhere.IsAllowedPeer("192.0.2.7"));
  EXPECT_EQ(elsewhere.showControlPort, 0) << "a render machine takes no show-control report";

  // A file others may read is refused, and not replaced: nothing is taken then.
  WriteSecret("the dome's secret", 0644);
  StartAs('s');
  EXPECT_EQ(GetDomeNetworkSettings()->secret, "");
  EXPECT_EQ(GetDomeNetworkSettings()->bindAddress, "127.0.0.1");
  EXPECT_EQ(testsupport::ReadFileBytes(dome_start_up::SharedSecretPath()), "the dome's secret\n");
  EXPECT_EQ(dome_start_up::SettingsFrom(preferences, "s").bindAddress, "0.0.0.0");
}

TEST_F(DomeNetworkStartUp, WaitsOfManyDaysStayTheLongestWaitInsteadOfWrappingRound) {
  if (!StartedUp()) return;
  StartAs('s');
  TPreferencesFields preferences = fApp->GetPreferences();
  struct Case {
    SInt32 seconds;
    int milliseconds;
  };
  const Case cases[] = {{30, 30000}, {600, 600000}, {2147483, 2147483000}, {3000000, 2147483000},
                        {2147483647, 2147483000}};
  for (const Case& c : cases) {
    preferences.domeMessageDeadline = c.seconds;
    preferences.domeIdleTimeout = c.seconds;
    const TDomeNetworkSettings settings = dome_start_up::SettingsFrom(preferences, "s");
    EXPECT_EQ(settings.messageDeadlineMs, c.milliseconds) << c.seconds;
    EXPECT_EQ(settings.idleTimeoutMs, c.milliseconds) << c.seconds;
  }
}

}  // namespace
