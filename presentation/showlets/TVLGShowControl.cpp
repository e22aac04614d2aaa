/*
 * Turns a group, a key and a state into one request text and posts it to the loopback address as a
 * dome message. SendRequest checks the product first, then has BuildRequestText check the fields
 * and join them, so a refused request never reaches the sender. The port is shared atomic state
 * with two uses: requests go to it, and IsShowControlMessage compares a report's reply port with
 * it.
 */
#include "presentation/showlets/TVLGShowControl.h"

#include <atomic>
#include <cstring>

#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/showlets/TVLGShows.h"

namespace {

std::atomic<long> sPort{TVLGShowControl::kDefaultPort};
std::atomic<long> sRequestsPosted{0};

bool IsPort(long port) { return port > 0 && port <= 65535; }

// An empty field is refused as well. Bytes from 0x80 up pass, so accented names are allowed;
// reading them as unsigned keeps them from counting as less than 0x20.
bool SafeBytes(const unsigned char* bytes, size_t count) {
  if (count == 0) return false;
  for (size_t i = 0; i < count; ++i) {
    const unsigned char c = bytes[i];
    if (c == '/' || c == ',' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

long TVLGShowControl::GetPort() { return sPort.load(); }
long TVLGShowControl::GetReplyPort() {
  const long listening = dome_network::ListeningPort();
  return IsPort(listening) ? listening : kDefaultReplyPort;
}

void TVLGShowControl::SetPort(long port) { sPort.store(IsPort(port) ? port : kDefaultPort); }

bool TVLGShowControl::IsShowControlMessage(const std::string& sender, long replyPort) {
  return sender == kLoopbackAddress && replyPort == GetPort();
}

bool TVLGShowControl::IsSafeField(const LStr255& text) { return SafeBytes(text.ConstTextPtr(), text.Length()); }

bool TVLGShowControl::BuildRequestText(const LStr255& group, const char* key, const LStr255& state, LStr255& out) {
  if (key == nullptr) return false;
  const size_t keyLength = std::strlen(key);
  // The limit of 200 covers the key alone; the length of the joined text is checked after it is
  // built.
  if (keyLength > 200 || !SafeBytes(reinterpret_cast<const unsigned char*>(key), keyLength)) return false;
  if (!IsSafeField(group) || !IsSafeField(state)) return false;
  // Built piece by piece rather than by replacing "@1/@2, @3": a field holding "@2" must not
  // be substituted again.
  LStr255 text(group);
  text.Append('/');
  text.Append(key);
  text.Append(", ");
  text.Append(state);
  // Shows whether an append was cut short. Group "Hall", key "intro" and state "PLAY" must give 4
  // + 1 + 5 + 2 + 4 = 16 characters, "Hall/intro, PLAY".
  if (size_t(text.Length()) != size_t(group.Length()) + 1 + keyLength + 2 + size_t(state.Length()))
    return false;  // longer than a request can carry
  out = text;
  return true;
}

bool TVLGShowControl::SendRequest(const LStr255& group, const char* key, const LStr255& state) {
  const TProduct* product = TProduct::GetProduct(false);
  if (product == nullptr || !product->GetIsADomeProduct()) return false;
  LStr255 text;
  if (!BuildRequestText(group, key, state, text)) return false;
  TValueList commands(1, 2);
  LStr255 label;
  commands.Set(TVLGShows::CreateLabel(kRequestKeyItem, label, 0), text, 0);
  TDomeTCPMessageSender(LStr255(kLoopbackAddress), GetPort(), GetReplyPort(), 'L', &commands, nullptr, nullptr);
  // Counts requests handed to the sender, not answers from the program.
  sRequestsPosted.fetch_add(1);
  return true;
}

long TVLGShowControl::GetRequestsPosted() { return sRequestsPosted.load(); }
