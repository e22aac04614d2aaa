#include "presentation/TTCPMessage.h"

#include <cstdlib>

TTCPMessage::~TTCPMessage() {
  std::free(fData);
  std::free(fHost);
}

std::string TTCPMessage::GetKey() const {
  return std::string(fHost != nullptr ? fHost : "") + ":" + std::to_string(fPort);
}
