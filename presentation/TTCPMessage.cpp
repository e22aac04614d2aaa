/*
 * Adopts two malloc blocks at construction and frees both at destruction, keeping an atomic count
 * in between so that any thread can ask whether messages still exist.
 */
#include "presentation/TTCPMessage.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<int> sInExistence{0};
}

TTCPMessage::TTCPMessage(char* data, SInt32 length, char* host, SInt32 port)
    : fData(data), fLength(length), fHost(host), fPort(port) {
  sInExistence.fetch_add(1);
}

int TTCPMessage::CountInExistence() { return sInExistence.load(); }

TTCPMessage::~TTCPMessage() {
  sInExistence.fetch_sub(1);
  std::free(fData);
  std::free(fHost);
}

std::string TTCPMessage::GetKey() const {
  return std::string(fHost != nullptr ? fHost : "") + ":" + std::to_string(fPort);
}
