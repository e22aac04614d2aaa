// The dome network's sockets over loopback: waiting, receiving within a deadline, sending,
// accepting and the drain before closing.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "DomeNetworkFixture.h"
#include "foundation/system/LListener.h"
#include "presentation/TClientSocket.h"
#include "presentation/TServerSocket.h"

namespace {

using dometest::DomeNetworkTest;
using dometest::RawConnection;
using dometest::WaitFor;

using SocketTest = DomeNetworkTest;

// Counts the accept broadcasts and ignores other messages. The count is a plain int that the test
// reads straight after Accept returns, so the broadcast has to have run by then.
class TCountingListener : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == TServerSocket::kConnectionAccepted) ++accepted;
  }
  int accepted = 0;
};

// A listening socket on an ephemeral loopback port and one connection accepted from it.
struct AcceptedPair {
  // Members are destroyed in reverse order, so the client closes first and the listening socket
  // goes last.
  TServerSocket listening;
  TServerSocket accepted;
  std::unique_ptr<RawConnection> client;

  // One thread can play both sides because the kernel completes the connection in the listen queue
  // before Accept is called. Init must come first, since GetPort supplies the port to connect to.
  bool Open() {
    if (!listening.Init(5)) return false;
    client = std::make_unique<RawConnection>("127.0.0.1", listening.GetPort());
    return client->IsOpen() && listening.Accept(accepted);
  }
};

TEST_F(SocketTest, SelectWithoutADescriptorFailsQuietlyAndAnIdleZeroWaitReportsNothing) {
  TClientSocket none;
  int flags = -1;
  none.Select(100, &flags);
  EXPECT_EQ(flags, TSocket::kSelectFailed);

  AcceptedPair pair;
  ASSERT_TRUE(pair.Open());
  // A wait of 0 with nothing to read leaves flags at 0, while the 50 ms wait below ends in
  // kTimedOut and a log line.
  pair.accepted.Select(0, &flags, TSocket::kReadable);
  EXPECT_EQ(flags, 0);
  pair.accepted.Select(50, &flags, TSocket::kReadable);
  EXPECT_EQ(flags, TSocket::kTimedOut);
  EXPECT_TRUE(LogContains("INFO  ** TSocket::Select(): select() timed out."));
  pair.client->Send("x");
  pair.accepted.Select(1000, &flags, TSocket::kReadable);
  EXPECT_EQ(flags, TSocket::kReadable);
}

TEST_F(SocketTest, ReceiveWaitsPastShortGapsAndGivesUpAtTheDeadline) {
  AcceptedPair pair;
  ASSERT_TRUE(pair.Open());
  pair.accepted.SetTransferDeadline(2000);
  // 120 bytes in three pieces with gaps far longer than a few milliseconds.
  std::thread sender([&] {
    // The pieces leave at about 0, 60 and 120 ms, well inside the 2000 ms deadline, so a single
    // Recv has to gather all three.
    for (int i = 0; i < 3; ++i) {
      pair.client->Send(std::string(40, char('a' + i)));
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
  });
  char buffer[121] = {};
  EXPECT_EQ(pair.accepted.Recv(buffer, 120), 120);
  // The thread uses pair by reference and must be done before this thread sends on the same
  // client.
  sender.join();
  EXPECT_EQ(std::string(buffer, 120), std::string(40, 'a') + std::string(40, 'b') + std::string(40, 'c'));
  EXPECT_TRUE(pair.accepted.IsConnected());

  // 100 of 120 bytes and then silence: the 100 after the deadline, the connection kept.
  pair.accepted.SetTransferDeadline(100);
  pair.client->Send(std::string(100, 'z'));
  EXPECT_EQ(pair.accepted.Recv(buffer, 120), 100);
  EXPECT_TRUE(pair.accepted.IsConnected());
  EXPECT_TRUE(LogContains("WARNING ** TSocket::Recv(): Incomplete message received."));

  // The peer closes: what came so far, and the connection is marked closed.
  pair.client->Send("tail");
  pair.client->Close();
  // The four bytes sent before the close are still delivered, so Recv returns 4 and not an error,
  // and the closing shows only in IsConnected.
  EXPECT_EQ(pair.accepted.Recv(buffer, 120), 4);
  EXPECT_FALSE(pair.accepted.IsConnected());
  EXPECT_TRUE(LogContains("TSocket::Recv(): Client communication socket has closed."));
}

TEST_F(SocketTest, SendWithoutADescriptorFailsAndIsLogged) {
  TClientSocket none;
  EXPECT_FALSE(none.Send("abc", 3));
  EXPECT_TRUE(LogContains("TSocket::Send(): send() failed: invalid socket."));
}

TEST_F(SocketTest, AcceptingBroadcastsOnceAndRecordsThePeer) {
  TCountingListener listener;
  AcceptedPair pair;
  // Added before Open, because the broadcast comes from the listening socket during Accept.
  pair.listening.AddListener(&listener);
  ASSERT_TRUE(pair.Open());
  EXPECT_EQ(listener.accepted, 1);
  EXPECT_EQ(pair.accepted.GetAddressText(), "127.0.0.1");
  EXPECT_EQ(pair.listening.GetAddressText(), "127.0.0.1");
  EXPECT_TRUE(pair.accepted.IsConnected());
  pair.listening.RemoveListener(&listener);
}

TEST_F(SocketTest, ListeningBindsToTheLoopbackAddressUnlessTold) {
  TServerSocket listening;
  ASSERT_TRUE(listening.Init(5));
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  // Asks the kernel which address was really bound instead of relying on what the socket object
  // reports.
  ASSERT_EQ(getsockname(listening.GetDescriptor(), reinterpret_cast<sockaddr*>(&bound), &length), 0);
  // INADDR_LOOPBACK is in host byte order and s_addr in network order, hence the ntohl.
  EXPECT_EQ(ntohl(bound.sin_addr.s_addr), INADDR_LOOPBACK);

  TServerSocket taken;
  // The first socket still holds this port, so the second bind must fail.
  taken.SetPort(listening.GetPort());
  EXPECT_FALSE(taken.Init(5));
  EXPECT_TRUE(LogContains("TServerSocket::Init(): Could not bind to port."));
}

TEST_F(SocketTest, ClientConnectsSendsAndAConnectionRefusedFails) {
  TServerSocket listening;
  ASSERT_TRUE(listening.Init(5));
  TClientSocket client;
  client.SetNonBlocking(true);
  ASSERT_TRUE(client.Init("localhost", listening.GetPort(), 2000));
  ASSERT_TRUE(client.Connect());
  TServerSocket accepted;
  ASSERT_TRUE(listening.Accept(accepted));
  const std::string big(1 << 20, 'q');  // more than the socket buffers hold at once
  std::string received;
  // The reader has to run before Send starts: 1,048,576 bytes don't fit in the buffers, so Send
  // can finish only while someone is taking them out.
  std::thread reader([&] {
    std::vector<char> buffer(big.size());
    accepted.SetTransferDeadline(5000);
    received.assign(buffer.data(), size_t(accepted.Recv(buffer.data(), int(buffer.size()))));
  });
  EXPECT_TRUE(client.Send(big.data(), int(big.size())));
  // After the join, received is complete and can be read here without a lock.
  reader.join();
  EXPECT_EQ(received.size(), big.size());

  TClientSocket refused;
  // Init succeeds although nobody listens on the port; the refusal shows up only in Connect.
  ASSERT_TRUE(refused.Init("127.0.0.1", dometest::UnusedPort(), 2000));
  EXPECT_FALSE(refused.Connect());
  EXPECT_FALSE(refused.IsConnected());
}

TEST_F(SocketTest, ShuttingDownReadsWhatIsLeftBeforeClosing) {
  AcceptedPair pair;
  ASSERT_TRUE(pair.Open());
  pair.client->Send(std::string(5000, 'u'));
  ASSERT_TRUE(WaitFor([&] {
    int flags = 0;
    pair.accepted.Select(0, &flags, TSocket::kReadable);
    return (flags & TSocket::kReadable) != 0;
  }));
  // Select reports readable at the first bytes, so this pause gives the rest of the 5000 time to
  // arrive before Shutdown drains them.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  pair.accepted.Shutdown();
  EXPECT_EQ(pair.accepted.GetDescriptor(), -1);
  // The unread bytes were drained, so the peer sees an orderly close rather than a reset.
  EXPECT_TRUE(pair.client->ClosedByPeerWithin(30.0));
}

}  // namespace
