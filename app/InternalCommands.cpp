#include "app/InternalCommands.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr InternalCommand kInternalCommands[] = {
    {0, "(none yet)"},
};

}  // namespace

std::span<const InternalCommand> InternalCommands() {
  return std::span<const InternalCommand>(std::begin(kInternalCommands) + 1, std::end(kInternalCommands));
}

bool IsInternalCommand(SInt32 command) {
  const auto list = InternalCommands();
  return std::any_of(list.begin(), list.end(), [command](const InternalCommand& entry) { return entry.command == command; });
}
