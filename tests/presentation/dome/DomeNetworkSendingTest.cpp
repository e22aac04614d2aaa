// Sending dome messages over loopback: one slave per destination kept connected, the pool's
// limit, refused destinations, lost peers, the full queue, and the whole road from the
// sender to the receiving machine's main thread with and without a shared secret.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DomeNetworkFixture.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TDomeTCPMessageHeader.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TTCPReceiveMasterThread.h"
#include "presentation/TTCPReceiveSlaveThread.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TTCPReplySlaveThread.h"
#include "presentation/TThreadSafeLogger.h"

namespace {

using dometest::DomeNetworkTest;
using dometest::ListOf;
using dometest::ListText;
using dometest::RawListener;
using dometest::WaitFor;

class DomeSendingTest : public DomeNetworkTest {
 protected:
  void StartReplyMaster(unsigned long pool = 5) {
    fReply = std::make_unique<TTCPReplyMasterThread>();
    ASSERT_TRUE(fReply->Init(pool));
    fReply->SetController(&fController);
    ASSERT_EQ(fReply->Run(), 0);
  }
  void TearDown() override {
    fReply.reset();
    DomeNetworkTest::TearDown();
  }
  TTCPMessage* Message(const std::string& host, int port, const char* text = "hello") {
    auto list = ListOf({{"Text", text}});
    return TDomeTCPMessageSender::BuildMessage(host, port, 7000, 0, list.get(), nullptr, nullptr, "");
  }
  int SlavesInUse() const {
    int inUse = 0;
    for (UInt32 i = 0; i < fReply->GetPoolSize(); ++i) inUse += fReply->GetSlave(i)->IsInUse();
    return inUse;
  }

  TDomeMessageHandOff fController;
  std::unique_ptr<TTCPReplyMasterThread> fReply;
};

TEST_F(DomeSendingTest, TheSenderBuildsTheHeaderFromWhatTheListsReallyTook) {
  // Entries far longer than 256 bytes each: the message is as long as its text, no longer.
  auto commands = ListOf({{"Notes", std::string(20000, 'n').c_str()}, {"More", std::string(9999, 'm').c_str()}});
  auto preferences = ListOf({{"P", "1"}});
  std::unique_ptr<TTCPMessage> message(TDomeTCPMessageSender::BuildMessage("localhost", 56895, 4000, 1, commands.get(),
                                                                           nullptr, preferences.get(), ""));
  ASSERT_NE(message, nullptr);
  const std::string commandsText = ListText(*commands);
  const std::string preferencesText = ListText(*preferences);
  const long total = long(120 + commandsText.size() + preferencesText.size());
  ASSERT_EQ(message->fLength, total);
  EXPECT_STREQ(message->fHost, "127.0.0.1");
  EXPECT_EQ(message->GetKey(), "127.0.0.1:56895");
  const std::string bytes(message->fData, size_t(message->fLength));
  const TDomeTCPMessageHeader header(bytes.data(), total);
  EXPECT_TRUE(header.fValid);
  EXPECT_TRUE(header.SectionsFit());
  EXPECT_EQ(header.fReset, 1);
  EXPECT_EQ(header.fLength1, long(commandsText.size()));
  EXPECT_EQ(header.fLength2, 0);
  EXPECT_EQ(header.fReplyPort, 4000);
  EXPECT_EQ(bytes.substr(120, commandsText.size()), commandsText);
  EXPECT_EQ(bytes.substr(60, 60), std::string(60, ' '));  // no secret: the spare bytes stay blank
}

TEST_F(DomeSendingTest, OneSlavePerDestinationKeptConnectedBetweenMessages) {
  StartReplyMaster();
  RawListener destination;
  fReply->PostMessage(Message("127.0.0.1", destination.Port(), "first"));
  std::unique_ptr<TTCPMessage> expected(Message("127.0.0.1", destination.Port(), "first"));
  std::string received = destination.Receive(size_t(expected->fLength), 30.0);
  EXPECT_EQ(received.size(), size_t(expected->fLength));
  EXPECT_TRUE(LogContains("TTCPReplySlaveThread::ProcessQueueItem(): Connection established."));

  fReply->PostMessage(Message("127.0.0.1", destination.Port(), "second"));
  received = destination.ReceiveUntil("second", 30.0);  // on the same connection
  EXPECT_NE(received.find("second"), std::string::npos);
  EXPECT_EQ(SlavesInUse(), 1);
  EXPECT_EQ(fReply->MapSize(), 1u);
  EXPECT_TRUE(fReply->AnyConnectionsOpen());
  EXPECT_TRUE(LogContains("Posting message to already-running TTCPReplySlaveThread."));
}

// A destination that closed the connection (its idle time ran out) gets the next message on
// a new one: nothing is sent into the closed connection and lost.
TEST_F(DomeSendingTest, ADestinationThatClosedTheConnectionGetsTheNextMessageOnANewOne) {
  StartReplyMaster();
  RawListener destination;
  fReply->PostMessage(Message("127.0.0.1", destination.Port(), "first"));
  ASSERT_NE(destination.ReceiveUntil("first", 30.0).find("first"), std::string::npos);
  destination.DropConnection();
  // The slave's side sees the close only once it has arrived.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  fReply->PostMessage(Message("127.0.0.1", destination.Port(), "second"));
  EXPECT_NE(destination.ReceiveUntil("second", 30.0).find("second"), std::string::npos) << LogText();
  EXPECT_TRUE(LogContains("closed the connection; making it again."));
  EXPECT_FALSE(fController.TakeLostConnection());
  EXPECT_TRUE(WaitFor([&] { return fReply->AnyConnectionsOpen(); }));
}

// A destination that refuses this machine's messages (its secret differs) writes why: the
// connection no longer counts as open, the controller is told once, and the messages still go
// (the destination may come to hold the secret) until a signed message from that address
// shows that it does.
TEST_F(DomeSendingTest, ARefusingDestinationDoesNotCountAsConnectedUntilItIsHeardFrom) {
  StartReplyMaster();
  RawListener destination;
  fReply->PostMessage(Message("127.0.0.1", destination.Port(), "first"));
  ASSERT_NE(destination.ReceiveUntil("first", 30.0).find("first"), std::string::npos);
  ASSERT_TRUE(WaitFor([&] { return fReply->AnyConnectionsOpen(); }));
  const std::string refusal =
      std::string(TTCPReceiveSlaveThread::kRefusalPrefix) + "the message was not signed with this machine's shared secret.\n";
  ASSERT_TRUE(destination.Answer(refusal));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  for (const char* text : {"second", "third"}) {
    SCOPED_TRACE(text);
    fReply->PostMessage(Message("127.0.0.1", destination.Port(), text));
    destination.DropConnection();  // the next message comes on a new connection
    EXPECT_NE(destination.ReceiveUntil(text, 30.0).find(text), std::string::npos) << LogText();
    ASSERT_TRUE(destination.Answer(refusal));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(LogContains("127.0.0.1:" + std::to_string(destination.Port()) +
                          " refuses this machine's messages: Refused: the message was not signed"));
  EXPECT_TRUE(fController.TakeRefusedConnection());
  EXPECT_FALSE(fController.TakeRefusedConnection()) << "told once";
  EXPECT_FALSE(fReply->AnyConnectionsOpen());

  fReply->NotifyPeerAccepted("127.0.0.10");
  EXPECT_FALSE(fReply->AnyConnectionsOpen()) << "another address says nothing of this one";
  fReply->NotifyPeerAccepted("127.0.0.1");
  EXPECT_TRUE(WaitFor([&] { return fReply->AnyConnectionsOpen(); }));
}

TEST_F(DomeSendingTest, ASixthDestinationFindsNoSlave) {
  StartReplyMaster(5);
  std::vector<std::unique_ptr<RawListener>> destinations;
  for (int i = 0; i < 6; ++i) destinations.push_back(std::make_unique<RawListener>());
  for (int i = 0; i < 5; ++i) {
    fReply->PostMessage(Message("127.0.0.1", destinations[size_t(i)]->Port()));
    EXPECT_FALSE(destinations[size_t(i)]->Receive(1, 30.0).empty()) << i;
  }
  fReply->PostMessage(Message("127.0.0.1", destinations[5]->Port()));
  EXPECT_TRUE(LogContains("WARNING ** TTCPReplyMasterThread::ProcessQueueItem(): No available TTCPReplySlaveThreads to "
                          "handle message."));
  EXPECT_EQ(SlavesInUse(), 5);
}

TEST_F(DomeSendingTest, ARefusingDestinationCostsOneSlaveEachTimeAndReportsTheLoss) {
  StartReplyMaster(2);
  const int closed = dometest::UnusedPort();
  for (int i = 0; i < 3; ++i) {
    fReply->PostMessage(Message("127.0.0.1", closed));
    ASSERT_TRUE(WaitFor([&] { return fController.TakeLostConnection(); })) << i;
    ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 0 && fReply->MapSize() == 0; })) << i;
  }
  EXPECT_TRUE(LogContains("TTCPReplySlaveThread::ProcessQueueItem(): Connect failed."));
  EXPECT_FALSE(fReply->AnyConnectionsOpen());
}

TEST_F(DomeSendingTest, ALostPeerStopsOnlyItsOwnSlave) {
  StartReplyMaster();
  // Every 127.x.y.z address is the loopback interface: two machines as far as keys go.
  RawListener one("127.0.0.1");
  RawListener ten("127.0.0.10");
  fReply->PostMessage(Message("127.0.0.1", one.Port()));
  fReply->PostMessage(Message("127.0.0.10", ten.Port()));
  ASSERT_FALSE(one.Receive(1, 30.0).empty());
  ASSERT_FALSE(ten.Receive(1, 30.0).empty());
  ASSERT_EQ(SlavesInUse(), 2);

  fReply->NotifyLostConnection("127.0.0.1");
  EXPECT_TRUE(WaitFor([&] { return SlavesInUse() == 1 && fReply->MapSize() == 1; }));
  // The other destination keeps its slave and connection.
  fReply->PostMessage(Message("127.0.0.10", ten.Port(), "still"));
  EXPECT_NE(ten.ReceiveUntil("still", 30.0).find("still"), std::string::npos);

  // A later message to the lost peer launches a slave again.
  RawListener again("127.0.0.1");
  fReply->PostMessage(Message("127.0.0.1", again.Port()));
  EXPECT_FALSE(again.Receive(1, 30.0).empty());
}

TEST_F(DomeSendingTest, TheSixthMessageWhileTheMasterIsBusyIsDropped) {
  fReply = std::make_unique<TTCPReplyMasterThread>();
  ASSERT_TRUE(fReply->Init(5));  // not started: everything posted waits
  for (int i = 0; i < 6; ++i) fReply->PostMessage(Message("127.0.0.1", 1));
  EXPECT_TRUE(LogContains("WARNING ** TTCPReplyMasterThread::PostMessage(): Skipping message to TTCPReplyMasterThread "
                          "queue. Queue full."));
}

// The whole road: a sender on one side, the receive master, queue reader and the main
// thread's hand-off on the other, as dome_network starts them.
class DomeRoadTest : public DomeNetworkTest {
 protected:
  void TearDown() override {
    TThreadSafeLogger* logger = gTCPLogger;
    gTCPLogger = nullptr;  // the fixture's logger; dome_network makes its own
    dome_network::DeleteThreads();
    gTCPLogger = logger;
    DomeNetworkTest::TearDown();
  }
  // Starts the network with the given secret on both ends; answers the listening port.
  SInt32 Start(const std::string& secret) {
    TDomeNetworkSettings settings;
    settings.secret = secret;
    UseSettings(settings);
    TThreadSafeLogger* logger = gTCPLogger;
    gTCPLogger = nullptr;
    dome_network::MakeThreads(5, fLogPath, true);
    delete gTCPLogger;
    gTCPLogger = logger;
    dome_network::Start(0, &fController);
    WaitFor([] { return dome_network::ListeningPort() != 0; });
    return dome_network::ListeningPort();
  }
  std::vector<std::string> Applied(size_t count, double seconds = 30.0) {
    std::vector<std::string> applied;
    WaitFor([&] {
      fController.ApplyPendingMessage([&](TDomeTCPMessage& m) {
        LStr255 value;
        if (m.fCommandsList != nullptr && m.fCommandsList->Get(LStr255("Text"), value))
          applied.push_back(ToStdString(value));
      });
      return applied.size() >= count;
    }, seconds);
    return applied;
  }

  TDomeMessageHandOff fController;
};

TEST_F(DomeRoadTest, CommandsReachTheMainThreadInOrderOverOneConnection) {
  const SInt32 port = Start("");
  ASSERT_NE(port, 0);
  std::vector<std::string> applied;
  for (const char* text : {"one", "two", "three"}) {
    auto list = ListOf({{"Text", text}});
    TDomeTCPMessageSender(LStr255("127.0.0.1"), port, 7000, 0, list.get(), nullptr, nullptr);
    for (const std::string& got : Applied(1)) applied.push_back(got);
  }
  EXPECT_EQ(applied, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(gTCPReplyThread->MapSize(), 1u);
  // The logger writes on its own thread, in the order it was given lines: once a line logged
  // now is in the file, so is every connection's line before it.
  gTCPLogger->LogMsg("", "end of the messages");
  ASSERT_TRUE(LogContains("end of the messages"));
  const std::string log = LogText();
  const size_t first = log.find("Detected new connection request from 127.0.0.1.");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("Detected new connection request", first + 1), std::string::npos);
}

TEST_F(DomeRoadTest, SignedMessagesPassAndAWrongSecretIsRefusedWithOneLine) {
  const SInt32 port = Start("dome secret");
  ASSERT_NE(port, 0);
  auto list = ListOf({{"Text", "signed"}});
  TDomeTCPMessageSender(LStr255("127.0.0.1"), port, 7000, 0, list.get(), nullptr, nullptr);
  EXPECT_EQ(Applied(1), (std::vector<std::string>{"signed"}));

  std::unique_ptr<TTCPMessage> forged(
      TDomeTCPMessageSender::BuildMessage("127.0.0.1", port, 7000, 0, list.get(), nullptr, nullptr, "guessed"));
  dometest::RawConnection peer("127.0.0.1", port);
  ASSERT_TRUE(peer.Send(std::string(forged->fData, size_t(forged->fLength))));
  EXPECT_TRUE(LogContains("Refused a message from 127.0.0.1: wrong message authentication."));
  EXPECT_TRUE(Applied(1, 0.3).empty());
}

}  // namespace
