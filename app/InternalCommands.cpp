#include "app/InternalCommands.h"

#include <algorithm>
#include <iterator>

namespace {

// A placeholder first entry keeps the array non-empty whatever the list holds; the span
// below leaves it out.
constexpr InternalCommand kInternalCommands[] = {
    {0, "placeholder"},
    {4505, "the Options submenu's own item: its status only greys the submenu when it lists no option file"},
    {4800, "the heading of the projection commands: no commander obeys it"},
    {4801, "a projection code with no projector of its own: the view would keep its projection, so no item offers it"},
    {4803, "a projection code with no projector of its own: the view would keep its projection, so no item offers it"},
    {5011, "answered enabled and done by an option set's labels without any action: a heading, not a command"},
    {5012, "the ecliptic guides answer it enabled without a mark and do nothing: a heading of the guides"},
    {5013, "the local guides answer it enabled without a mark and do nothing: a heading of the guides"},
    {6107, "the arrow keys pan with it through the sky view's services with their own step, past the command chain"},
    {6108, "the arrow keys pan with it through the sky view's services with their own step, past the command chain"},
    {6109, "the arrow keys pan with it through the sky view's services with their own step, past the command chain"},
    {6110, "the arrow keys pan with it through the sky view's services with their own step, past the command chain"},
};

}  // namespace

std::span<const InternalCommand> InternalCommands() {
  return std::span<const InternalCommand>(std::begin(kInternalCommands) + 1, std::end(kInternalCommands));
}

bool IsInternalCommand(SInt32 command) {
  const auto list = InternalCommands();
  return std::any_of(list.begin(), list.end(), [command](const InternalCommand& entry) { return entry.command == command; });
}
