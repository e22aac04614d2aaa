#pragma once
// An IPv4 stream socket of the dome network: the descriptor, the peer's or destination's
// address, and transfers that never wait past a deadline. Failures are written to the dome
// log (gTCPLogger) and reported through the answers and the connected flag; nothing is
// thrown. One thread uses a socket at a time; the connected flag may be read by others, and
// another thread may interrupt it (see InterruptDescriptor).

#include <netinet/in.h>

#include <atomic>
#include <mutex>
#include <string>

#include "foundation/system/LBroadcaster.h"
#include "platform/MacTypes.h"

class LListener;

class TSocket : public LBroadcaster {
 public:
  // The flags word of Select.
  enum : int { kSelectFailed = 1, kReadable = 2, kWritable = 4, kTimedOut = 8, kException = 16 };

  TSocket();
  ~TSocket() override;
  TSocket(const TSocket&) = delete;
  // Takes over the descriptor, address, address text, port and connected flag (the
  // descriptor then belongs to both: one of them is Reset() without closing).
  TSocket& operator=(const TSocket& other);

  virtual void Shutdown() = 0;

  bool Create();  // a new IPv4 stream socket with address reuse
  void SetNonBlocking(bool nonBlocking);
  // Waits up to timeoutMs milliseconds (negative: without limit) for the socket; interest
  // names the conditions waited for (readable, writable or both), flags (optional) gets the
  // outcome as the bits above.
  void Select(int timeoutMs, int* flags, int interest = kReadable | kWritable);
  // Receives n bytes, or fewer when the peer closes, fails, or the transfer deadline passes;
  // answers the count (-1 without a descriptor, 0 for no buffer or n of 0).
  int Recv(char* buffer, int n);
  // Sends all n bytes before the transfer deadline; false otherwise.
  bool Send(const char* buffer, int n);
  // Any thread: how many received bytes wait to be read (0 without a connection).
  int BytesWaiting();
  // Reads up to n bytes that have already arrived, without waiting: the count (0 when none
  // has), or -1 when the peer has closed the connection or it failed (the connected flag then
  // clears).
  int ReadWaiting(char* buffer, int n);
  void Close();  // closes the descriptor and forgets the peer
  void Reset();  // forgets descriptor and peer without closing (the descriptor went elsewhere)

  static void AddressToText(const sockaddr_in& address, std::string& text);

  int GetDescriptor() const { return fDescriptor; }
  bool IsConnected() const { return fConnected.load(); }
  const std::string& GetAddressText() const { return fAddressText; }
  SInt32 GetPort() const { return fPort; }
  void SetPort(SInt32 port) { fPort = port; }
  bool IsNonBlocking() const { return fNonBlocking; }
  // The longest a Recv or Send may take, in milliseconds.
  void SetTransferDeadline(int milliseconds) { fTransferDeadlineMs = milliseconds; }
  // The number printed as "%li" in log lines: the socket object's address.
  long Identity() const { return reinterpret_cast<long>(this); }

  // The listener every new socket gets (the application object, when it exists).
  static void SetDefaultListener(LListener* listener) { sDefaultListener = listener; }

 protected:
  void ResetFields();
  // The owning thread's only ways to change the descriptor: under the descriptor lock, so that
  // another thread's InterruptDescriptor never sees a number half-changed, nor a number closed
  // and perhaps already handed out again to a file or socket of some other part of the program.
  // closeOld closes the descriptor held before.
  void SetDescriptor(int descriptor, bool closeOld);
  // Any thread: shuts the held connection down in the given directions (SHUT_RD, SHUT_WR,
  // SHUT_RDWR) without closing the descriptor, which its owner closes afterwards.
  void InterruptDescriptor(int how);
  // Reads up to 1024 bytes at a time while the system reports readable bytes.
  void DrainReadable();

  int fDescriptor = -1;  // written under fDescriptorMutex only
  std::mutex fDescriptorMutex;
  sockaddr_in fAddress{};
  std::string fAddressText;
  SInt32 fPort = 0;
  std::atomic<bool> fConnected{false};
  bool fNonBlocking = false;
  int fTransferDeadlineMs = 30000;

  static LListener* sDefaultListener;
};
