// Receiving dome messages over loopback: whole messages queued for the main thread; bad
// lengths, strangers, wrong secrets and replays refused; the pool's limit; idle peers closed.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "DomeNetworkFixture.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/TDomeMessageAuthenticator.h"
#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TTCPReceiveMasterThread.h"
#include "presentation/TTCPReceiveQueueReaderThread.h"
#include "presentation/TTCPReceiveSlaveThread.h"
#include "presentation/TTCPReplyMasterThread.h"

namespace {

using dometest::DomeNetworkTest;
using dometest::ListOf;
using dometest::ListText;
using dometest::MessageBytes;
using dometest::RawConnection;
using dometest::Unsigned;
using dometest::WaitFor;

class DomeReceivingTest : public DomeNetworkTest {
 protected:
  // A receive master listening on an ephemeral loopback port with a pool of five.
  void StartMaster(unsigned long pool = 5) {
    fMaster = std::make_unique<TTCPReceiveMasterThread>();
    ASSERT_TRUE(fMaster->Init(pool));
    fMaster->GetListeningSocket().SetPort(0);
    ASSERT_EQ(fMaster->Run(), 0);
    ASSERT_TRUE(WaitFor([&] { return fMaster->IsListening(); }));
    fPort = fMaster->GetListeningSocket().GetPort();
  }
  void TearDown() override {
    fMaster.reset();
    DomeNetworkTest::TearDown();
  }
  // The next queued message within seconds, or null.
  std::unique_ptr<TDomeTCPMessage> NextMessage(double seconds = 30.0) {
    TDomeTCPMessage* message = nullptr;
    auto& queue = fMaster->GetReceivedQueue();
    if (!WaitFor([&] { return queue.Size() > 0; }, seconds)) return nullptr;
    queue.WaitForItem(message);
    return std::unique_ptr<TDomeTCPMessage>(message);
  }
  int SlavesInUse() const {
    int inUse = 0;
    for (UInt32 i = 0; i < fMaster->GetPoolSize(); ++i) inUse += fMaster->GetSlave(i)->IsInUse();
    return inUse;
  }
  std::string Commands() {
    auto list = ListOf({{"Command", "7"}, {"Text", "north"}});
    return ListText(*list);
  }
  static std::string Value(TValueList* list, const char* name) {
    LStr255 value;
    if (list == nullptr || !list->Get(LStr255(name), value)) return "<none>";
    return ToStdString(value);
  }

  std::unique_ptr<TTCPReceiveMasterThread> fMaster;
  int fPort = 0;
};

TEST_F(DomeReceivingTest, AWholeMessageIsQueuedWithItsListsSenderAndReplyPort) {
  StartMaster();
  auto document = ListOf({{"Document", "sky"}});
  auto preferences = ListOf({{"Pref", "1"}});
  RawConnection peer("127.0.0.1", fPort);
  ASSERT_TRUE(peer.Send(MessageBytes(Commands(), ListText(*document), ListText(*preferences), 'R', 4321)));
  auto message = NextMessage();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->fReset, 1);
  EXPECT_EQ(Value(message->fCommandsList, "Text"), "north");
  EXPECT_EQ(Value(message->fDocumentList, "Document"), "sky");
  EXPECT_EQ(Value(message->fPreferencesList, "Pref"), "1");
  EXPECT_EQ(ToStdString(message->fSender), "127.0.0.1");
  EXPECT_EQ(message->fReplyPort, 4321);
  EXPECT_TRUE(LogContains("TTCPReceiveMasterThread::MainCall(): Detected new connection request from 127.0.0.1."));

  // The same connection carries the next message; a section that is no value list is skipped.
  ASSERT_TRUE(peer.Send(MessageBytes(Commands(), "not a value list", "", 'L')));
  message = NextMessage();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->fReset, 0);
  EXPECT_NE(message->fCommandsList, nullptr);
  EXPECT_EQ(message->fDocumentList, nullptr);
}

TEST_F(DomeReceivingTest, AMessageSentInPiecesWithPausesArrivesWhole) {
  StartMaster();
  RawConnection peer("127.0.0.1", fPort);
  const std::string bytes = MessageBytes(Commands(), "", "");
  for (size_t at = 0; at < bytes.size(); at += 37) {
    ASSERT_TRUE(peer.Send(bytes.substr(at, 37)));
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  auto message = NextMessage();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(Value(message->fCommandsList, "Command"), "7");
}

// Nothing unsigned is taken, from this machine or any other, with or without a secret; the
// show-control program's reports (loopback, its port as the reply port) are let through on a
// controlling machine alone, where they reach only the showlets.
TEST_F(DomeReceivingTest, UnsignedMessagesAreRefusedSaveTheShowControlProgramsReportsToAController) {
  constexpr long kShowControl = 56892;
  struct Case {
    const char* name;
    const char* secret;
    long showControlPort;  // 0: a render machine
    int replyPort;
    bool passes;
    const char* logLine;
  };
  const Case cases[] = {
      {"no secret", "", kShowControl, 7000, false, "there is no shared secret to authenticate it with"},
      {"no secret, a show-control report", "", kShowControl, int(kShowControl), true, nullptr},
      {"a secret", "s", kShowControl, 7000, false, "wrong message authentication"},
      {"a secret, a show-control report", "s", kShowControl, int(kShowControl), true, nullptr},
      {"a render machine, the show-control port", "s", 0, int(kShowControl), false, "wrong message authentication"},
  };
  StartMaster();
  for (const Case& c : cases) {
    TDomeNetworkSettings settings;
    settings.secret = c.secret;
    settings.showControlPort = c.showControlPort;
    SetDomeNetworkSettings(settings);
    RawConnection peer("127.0.0.1", fPort);
    ASSERT_TRUE(peer.Send(dometest::Unsigned(MessageBytes(Commands(), "", "", 'L', c.replyPort)))) << c.name;
    auto message = NextMessage();
    ASSERT_NE(message, nullptr) << c.name;
    EXPECT_EQ(message->HasLists(), c.passes) << c.name;
    if (c.logLine != nullptr) EXPECT_TRUE(LogContains(c.logLine)) << c.name;
  }
}

struct BadStream {
  const char* name;
  std::string bytes;
  const char* logLine;  // expected in the log, or null
};

TEST_F(DomeReceivingTest, BadLengthsDropTheConnectionAndQueueNothing) {
  TDomeNetworkSettings settings;
  settings.messageLimit = 100000;
  settings.messageDeadlineMs = 300;
  UseSettings(settings);
  StartMaster();
  const std::string commands = Commands();
  const std::string good = MessageBytes(commands, "", "");
  auto withField = [&](size_t offset, const std::string& value) {
    std::string bytes = good;
    bytes.replace(offset, 10, std::string(10, ' '));
    bytes.replace(offset, value.size(), value);
    return bytes;
  };
  const long n = long(good.size());
  const BadStream cases[] = {
      {"announced 9", withField(0, "9"), "Refused a message of 9 bytes from 127.0.0.1."},
      {"announced 119", withField(0, "119"), "Refused a message of 119 bytes"},
      {"announced 2^31 - 1", withField(0, "2147483647"), "Refused a message of 2147483647 bytes"},
      {"above the limit", withField(0, "100001"), "Refused a message of 100001 bytes"},
      {"negative", withField(0, "-500"), "Refused a message of -500 bytes"},
      {"sections one more than N", withField(20, std::to_string(commands.size() + 1)), "do not add up"},
      {"sections one less than N", withField(20, std::to_string(commands.size() - 1)), "do not add up"},
      {"section overruns N", withField(30, "999999"), "do not add up"},
      {"negative section", withField(20, "-5"), "do not add up"},
      {"total one more than sent", withField(0, std::to_string(n + 1)), "ReceiveDomeMessage() failed."},
      {"4 bytes and close", "420 ", "ReceiveDomeMessage() failed."},
  };
  for (const BadStream& c : cases) {
    RawConnection peer("127.0.0.1", fPort);
    ASSERT_TRUE(peer.IsOpen()) << c.name;
    peer.Send(c.bytes);
    if (std::strcmp(c.name, "4 bytes and close") == 0) peer.Close();
    else EXPECT_TRUE(peer.ClosedByPeerWithin(30.0)) << c.name;
    EXPECT_TRUE(LogContains(c.logLine)) << c.name;
    EXPECT_TRUE(WaitFor([&] { return SlavesInUse() == 0; })) << c.name;
  }
  EXPECT_EQ(fMaster->GetReceivedQueue().Size(), 0u);
  // The pool still serves.
  RawConnection peer("127.0.0.1", fPort);
  peer.Send(good);
  EXPECT_NE(NextMessage(), nullptr);
}

TEST_F(DomeReceivingTest, ALargeMessageGrowsTheBuffer) {
  StartMaster();
  auto list = ListOf({{"Big", std::string(300000, 'b').c_str()}});
  const std::string bytes = MessageBytes(ListText(*list), "", "");
  ASSERT_GT(bytes.size(), 204800u);
  RawConnection peer("127.0.0.1", fPort);
  ASSERT_TRUE(peer.Send(bytes));
  auto message = NextMessage(30.0);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(Value(message->fCommandsList, "Big").size(), 255u);  // Get gives the first 255 bytes
  bool grown = false;
  for (UInt32 i = 0; i < fMaster->GetPoolSize(); ++i)
    grown |= fMaster->GetSlave(i)->GetBufferSize() == bytes.size() + 2048;
  EXPECT_TRUE(grown);
}

TEST_F(DomeReceivingTest, APeerNotConfiguredIsClosedAtOnceAndLogged) {
  TDomeNetworkSettings settings;
  settings.allowedPeers = {"192.0.2.1"};  // the loopback address is not among them
  UseSettings(settings);
  StartMaster();
  TDomeMessageHandOff controller;
  fMaster->SetController(&controller);
  RawConnection stranger("127.0.0.1", fPort);
  stranger.Send(MessageBytes(Commands(), "", ""));
  EXPECT_TRUE(stranger.ClosedByPeerWithin(30.0));
  EXPECT_TRUE(LogContains("WARNING ** TTCPReceiveMasterThread::MainCall(): Refused connection from 127.0.0.1: not a "
                          "configured peer."));
  EXPECT_EQ(SlavesInUse(), 0);
  EXPECT_EQ(fMaster->GetReceivedQueue().Size(), 0u);
  // A refused stranger does not count as the other machine reaching this one.
  EXPECT_FALSE(controller.TakeConnectionAccepted());

  // The configured machine's connection does.
  settings.allowedPeers = {"127.0.0.1"};
  UseSettings(settings);
  RawConnection peer("127.0.0.1", fPort);
  EXPECT_TRUE(WaitFor([&] { return controller.TakeConnectionAccepted(); }));
  fMaster->ForgetController(&controller);
}

TEST_F(DomeReceivingTest, WithASecretOnlySignedMessagesWithRisingSequencesPass) {
  TDomeNetworkSettings settings;
  settings.secret = "correct horse battery staple";
  UseSettings(settings);
  StartMaster();
  auto signedWith = [&](const std::string& secret, int replyPort) {
    std::string bytes = MessageBytes(Commands(), "", "", 'L', replyPort);
    EXPECT_TRUE(TDomeMessageAuthenticator::Sign(bytes.data(), bytes.size(), secret));
    return bytes;
  };
  const std::string first = signedWith(settings.secret, 7000);
  const std::string second = signedWith(settings.secret, 7000);
  std::string tampered = signedWith(settings.secret, 7000);
  tampered[tampered.size() - 30] ^= 1;
  struct Case {
    const char* name;
    std::string bytes;
    bool passes;
    const char* logLine;
  } cases[] = {
      {"signed", first, true, nullptr},
      {"unsigned", Unsigned(MessageBytes(Commands(), "", "")), false, "Refused a message from 127.0.0.1: wrong message authentication."},
      {"wrong secret", signedWith("another secret", 7000), false, "wrong message authentication"},
      {"changed after signing", tampered, false, "wrong message authentication"},
      {"replayed", first, false, "was not above the last one"},
      {"next in sequence", second, true, nullptr},
  };
  RawConnection peer("127.0.0.1", fPort);
  for (const Case& c : cases) {
    ASSERT_TRUE(peer.Send(c.bytes)) << c.name;
    auto message = NextMessage();
    ASSERT_NE(message, nullptr) << c.name;  // the connection stays; a refused message has no lists
    EXPECT_EQ(message->HasLists(), c.passes) << c.name;
    if (c.logLine != nullptr) {
      EXPECT_TRUE(LogContains(c.logLine)) << c.name;
    }
  }
  // One line for a refused message, and the secret never in the log.
  EXPECT_EQ(LogText().find(settings.secret), std::string::npos);
}

// Five connections that each brought a signed message fill a pool of five: the sixth gets
// the limit text, and the five stay served.
TEST_F(DomeReceivingTest, ASixthConnectionGetsTheLimitTextWhenFiveSignedOnesHoldThePool) {
  TDomeNetworkSettings settings;
  settings.connectionsPerPeer = 5;
  UseSettings(settings);
  StartMaster(5);
  std::vector<std::unique_ptr<RawConnection>> peers;
  for (int i = 0; i < 5; ++i) {
    peers.push_back(std::make_unique<RawConnection>("127.0.0.1", fPort));
    ASSERT_TRUE(peers.back()->Send(MessageBytes(Commands(), "", "")));
    ASSERT_NE(NextMessage(), nullptr) << i;
  }
  ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 5; }));
  RawConnection sixth("127.0.0.1", fPort);
  EXPECT_EQ(sixth.ReadAvailable(30.0), "Server has reached connection limit of 5 connections.");
  EXPECT_TRUE(LogContains("Thread pool saturated at 5 connections. Terminating connection."));
  for (auto& peer : peers) ASSERT_TRUE(peer->Send(MessageBytes(Commands(), "", "")));
  for (int i = 0; i < 5; ++i) EXPECT_NE(NextMessage(), nullptr) << i;

  // Closing a connection frees its slave for the next one.
  peers[2]->Close();
  ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 4; }));
  RawConnection next("127.0.0.1", fPort);
  ASSERT_TRUE(next.Send(MessageBytes(Commands(), "", "")));
  EXPECT_NE(NextMessage(), nullptr);
}

// Idle strangers on the dome's own address cannot keep its controller out: a new connection
// takes the place of the oldest one that has brought no signed message, while connections
// that did keep theirs.
TEST_F(DomeReceivingTest, ConnectionsWithoutASignedMessageGiveWayAndSignedOnesKeepTheirPlaces) {
  TDomeNetworkSettings settings;
  settings.authenticationTimeoutMs = 600000;  // none leaves by itself during the test
  UseSettings(settings);
  StartMaster(3);
  RawConnection controller("127.0.0.1", fPort);
  ASSERT_TRUE(controller.Send(MessageBytes(Commands(), "", "")));
  ASSERT_NE(NextMessage(), nullptr);
  RawConnection idleFirst("127.0.0.1", fPort);
  ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 2; }));
  RawConnection idleSecond("127.0.0.1", fPort);
  ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 3; }));

  struct Case {
    const char* name;
    RawConnection* closed;  // the connection that must give way
  } kCases[] = {{"the oldest idle stranger", &idleFirst}, {"the other idle stranger", &idleSecond}};
  std::vector<std::unique_ptr<RawConnection>> newcomers;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    newcomers.push_back(std::make_unique<RawConnection>("127.0.0.1", fPort));
    EXPECT_TRUE(c.closed->ClosedByPeerWithin(30.0));
    ASSERT_TRUE(newcomers.back()->Send(MessageBytes(Commands(), "", "")));
    EXPECT_NE(NextMessage(), nullptr);
  }
  EXPECT_TRUE(LogContains("Closing a connection from 127.0.0.1 that brought no signed message, to make room"));

  // Every place is held by a signed connection now: the next one is turned away, and the
  // controller, which signed first, is still heard.
  RawConnection turnedAway("127.0.0.1", fPort);
  EXPECT_EQ(turnedAway.ReadAvailable(30.0), "Server has reached connection limit of 3 connections.");
  for (RawConnection* peer : {&controller, newcomers[0].get(), newcomers[1].get()}) {
    ASSERT_TRUE(peer->Send(MessageBytes(Commands(), "", "")));
    auto message = NextMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->HasLists());
  }
}

// One address holds at most its share of the pool: a third connection from it replaces its
// own oldest unsigned one (never another address's), or is turned away when its two are
// signed; the other machine's address still finds places.
TEST_F(DomeReceivingTest, OneAddressHoldsNoMoreThanItsShareOfThePool) {
  TDomeNetworkSettings settings;
  settings.connectionsPerPeer = 2;
  settings.authenticationTimeoutMs = 600000;
  settings.allowedPeers = {"127.0.0.1", "127.0.0.2"};
  UseSettings(settings);
  StartMaster(4);
  RawConnection other("127.0.0.1", fPort, "127.0.0.2");
  ASSERT_TRUE(other.IsOpen());
  ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 1; }));
  RawConnection local1("127.0.0.1", fPort, "127.0.0.1");
  ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 2; }));
  RawConnection local2("127.0.0.1", fPort, "127.0.0.1");
  ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 3; }));

  RawConnection local3("127.0.0.1", fPort, "127.0.0.1");
  EXPECT_TRUE(local1.ClosedByPeerWithin(30.0)) << "its own oldest unsigned connection gives way";
  ASSERT_TRUE(local3.Send(MessageBytes(Commands(), "", "")));
  ASSERT_NE(NextMessage(), nullptr);
  ASSERT_TRUE(local2.Send(MessageBytes(Commands(), "", "")));
  ASSERT_NE(NextMessage(), nullptr);

  RawConnection local4("127.0.0.1", fPort, "127.0.0.1");
  EXPECT_EQ(local4.ReadAvailable(30.0), "Server has reached its limit of 2 connections from one address.");
  // The other address's unsigned connection was left alone, and its second finds the free place.
  RawConnection other2("127.0.0.1", fPort, "127.0.0.2");
  for (RawConnection* peer : {&other, &other2}) {
    ASSERT_TRUE(peer->Send(MessageBytes(Commands(), "", "")));
    auto message = NextMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(ToStdString(message->fSender), "127.0.0.2");
  }
}

// A burst beyond the queue's ten places holds the sender back until the main thread takes
// messages: every message arrives, in order, and none is dropped.
TEST_F(DomeReceivingTest, MessagesBeyondAFullQueueWaitForRoomAndNoneIsLost) {
  StartMaster();
  RawConnection peer("127.0.0.1", fPort);
  std::string burst;
  for (int i = 0; i < 15; ++i) {
    const std::string n = std::to_string(i);
    burst += MessageBytes(ListText(*ListOf({{"N", n.c_str()}})), "", "");
  }
  ASSERT_TRUE(peer.Send(burst));
  auto& queue = fMaster->GetReceivedQueue();
  ASSERT_TRUE(WaitFor([&] { return queue.Size() == 10; }));
  std::vector<std::string> taken;
  for (int i = 0; i < 15; ++i) {
    std::unique_ptr<TDomeTCPMessage> message = NextMessage();
    ASSERT_NE(message, nullptr) << "message " << i;
    taken.push_back(Value(message->fCommandsList, "N"));
  }
  for (int i = 0; i < 15; ++i) EXPECT_EQ(taken[size_t(i)], std::to_string(i));
  EXPECT_EQ(LogText().find("Could not push"), std::string::npos);
  EXPECT_EQ(queue.Size(), 0u);
}

// A slave waiting for room is let go when the network stops: the master ends, and the
// message it held is deleted, not queued.
TEST_F(DomeReceivingTest, StoppingTheNetworkLetsGoOfASlaveWaitingForRoom) {
  StartMaster();
  RawConnection peer("127.0.0.1", fPort);
  std::string burst;
  for (int i = 0; i < 11; ++i) burst += MessageBytes(Commands(), "", "");
  ASSERT_TRUE(peer.Send(burst));
  ASSERT_TRUE(WaitFor([&] { return fMaster->GetReceivedQueue().Size() == 10 && SlavesInUse() == 1; }));
  fMaster->StopListening();
  EXPECT_TRUE(WaitFor([&] { return SlavesInUse() == 0; }));
  EXPECT_EQ(fMaster->GetReceivedQueue().Size(), 10u);
  EXPECT_TRUE(LogContains("Stopped while waiting to queue a message"));
}

// A connection keeps its place only by bringing a correctly signed message within the
// authentication time; a refused sender reads why. A signed connection stays until it has
// been silent for the idle time.
TEST_F(DomeReceivingTest, ConnectionsWithoutASignedMessageCloseAfterTheAuthenticationTimeAndSignedOnesWhenIdle) {
  struct Case {
    const char* name;
    int authenticationMs, idleMs;
    std::string bytes;  // sent first; empty: nothing
    const char* answer;  // what the sender reads back before the close
    const char* logLine;
  };
  StartMaster();
  std::string wrongSecret = MessageBytes(Commands(), "", "");
  ASSERT_TRUE(TDomeMessageAuthenticator::Sign(wrongSecret.data(), wrongSecret.size(), "another secret"));
  const Case cases[] = {
      {"silent", 300, 600000, "", "", "that brought no signed message within 300 ms"},
      {"unsigned", 300, 600000, Unsigned(MessageBytes(Commands(), "", "")),
       "Refused: the message was not signed with this machine's shared secret.\n",
       "that brought no signed message within 300 ms"},
      {"another secret", 300, 600000, wrongSecret,
       "Refused: the message was not signed with this machine's shared secret.\n",
       "that brought no signed message within 300 ms"},
      {"signed, then silent", 600000, 300, MessageBytes(Commands(), "", ""), "", "Closing a connection silent for"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDomeNetworkSettings settings;
    settings.authenticationTimeoutMs = c.authenticationMs;
    settings.idleTimeoutMs = c.idleMs;
    UseSettings(settings);
    RawConnection peer("127.0.0.1", fPort);
    if (!c.bytes.empty()) {
      ASSERT_TRUE(peer.Send(c.bytes));
      ASSERT_NE(NextMessage(), nullptr);
    }
    EXPECT_EQ(peer.ReadAvailable(30.0), c.answer);  // read until the receiver closes
    EXPECT_TRUE(peer.ClosedByPeerWithin(30.0));
    EXPECT_TRUE(LogContains(c.logLine));
    EXPECT_TRUE(WaitFor([&] { return SlavesInUse() == 0; }));
  }
}

TEST_F(DomeReceivingTest, TheQueueReaderHandsMessagesToTheMainThreadOneAtATime) {
  StartMaster();
  TDomeMessageHandOff controller;
  TTCPReceiveQueueReaderThread reader(&fMaster->GetReceivedQueue());
  reader.SetController(&controller);
  reader.Run();
  RawConnection peer("127.0.0.1", fPort);
  // An empty message (no lists) never reaches the main thread; the two others do, in order.
  // Signed one after the other: each signature takes the next sequence number, and the operands
  // of one expression may be evaluated in any order.
  std::string bytes = MessageBytes(ListText(*ListOf({{"N", "1"}})), "", "");
  bytes += MessageBytes("", "", "");
  bytes += MessageBytes(ListText(*ListOf({{"N", "2"}})), "", "");
  ASSERT_TRUE(peer.Send(bytes));
  std::vector<std::string> applied;
  ASSERT_TRUE(WaitFor([&] {
    controller.ApplyPendingMessage([&](TDomeTCPMessage& m) { applied.push_back(Value(m.fCommandsList, "N")); });
    return applied.size() == 2;
  }));
  EXPECT_EQ(applied, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(reader.Stop());
}

// A document's controller goes (cleared from the reader, closed, deleted) while messages keep
// coming: once cleared and closed it is never reached again, so deleting it is safe. (A
// reader that had read the pointer just before it was cleared wrote into the deleted object;
// the sanitized suite sees that.)
TEST_F(DomeReceivingTest, AControllerDeletedWhileMessagesArriveIsNotReachedAfterwards) {
  TThreadSafeQueue<TDomeTCPMessage*> queue;
  queue.SetCapacity(10);
  TTCPReceiveQueueReaderThread reader(&queue);
  ASSERT_EQ(reader.Run(), 0);
  std::atomic<bool> feeding{true};
  std::thread feeder([&] {
    while (feeding.load()) {
      auto* message = new TDomeTCPMessage;
      message->fCommandsList = ListOf({{"N", "1"}}).release();
      if (!queue.Push(message)) {
        delete message;
        std::this_thread::yield();
      }
    }
  });
  for (int round = 0; round < 25; ++round) {
    auto controller = std::make_unique<TDomeMessageHandOff>();
    reader.SetController(controller.get());
    EXPECT_TRUE(WaitFor([&] { return controller->ApplyPendingMessage([](TDomeTCPMessage&) {}); }, 30.0))
        << "round " << round;
    reader.SetController(nullptr);
    controller->Close();
    EXPECT_FALSE(controller->IsPending()) << "round " << round;
  }
  feeding.store(false);
  feeder.join();
  EXPECT_TRUE(reader.Stop());
  for (TDomeTCPMessage* message : queue.TakeAll()) delete message;
}

// The sending side hears of a lost peer only from a connection that brought a message: a
// stranger on the same address, refused, leaves the peer's connection open.
TEST_F(DomeReceivingTest, OnlyAConnectionThatBroughtAMessageEndsThePeersSendingConnection) {
  TDomeNetworkSettings settings = *GetDomeNetworkSettings();
  settings.secret = "the dome's secret";
  SetDomeNetworkSettings(settings);
  StartMaster();
  TTCPReplyMasterThread reply;
  ASSERT_TRUE(reply.Init(2));
  ASSERT_EQ(reply.Run(), 0);
  gTCPReplyThread = &reply;
  struct Forget {
    ~Forget() { gTCPReplyThread = nullptr; }
  } forget;
  dometest::RawListener peer("127.0.0.1");
  auto list = ListOf({{"Text", "hello"}});
  reply.PostMessage(TDomeTCPMessageSender::BuildMessage("127.0.0.1", peer.Port(), 7000, 0, list.get(), nullptr, nullptr,
                                                        settings.secret));
  ASSERT_FALSE(peer.Receive(1, 30.0).empty());
  ASSERT_TRUE(WaitFor([&] { return reply.AnyConnectionsOpen(); }));

  struct Case {
    const char* name;
    std::string secret;
    bool ends;
  } kCases[] = {{"a stranger's refused message", "another secret", false}, {"the peer's own message", settings.secret, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string bytes = MessageBytes(Commands(), "", "");
    ASSERT_TRUE(TDomeMessageAuthenticator::Sign(bytes.data(), bytes.size(), c.secret));
    {
      RawConnection connection("127.0.0.1", fPort);
      ASSERT_TRUE(connection.Send(bytes));
      if (c.ends) {
        EXPECT_NE(NextMessage(), nullptr);
      } else {
        EXPECT_TRUE(LogContains("wrong message authentication"));
      }
    }
    ASSERT_TRUE(WaitFor([&] { return SlavesInUse() == 0; }));
    EXPECT_EQ(WaitFor([&] { return !reply.AnyConnectionsOpen(); }, c.ends ? 30.0 : 0.5), c.ends) << LogText();
  }
}

}  // namespace
