/*
 * Holds a fixed table of command numbers, each with the reason no user control offers it, and
 * answers lookups from it. InternalCommands hands out the table without its first entry, and
 * IsInternalCommand searches that same view, so the two cannot disagree about what is listed. The
 * table is constant data, so no set-up call is needed and nothing has to be freed.
 */
#include "app/InternalCommands.h"

#include <algorithm>
#include <iterator>

namespace {

// A placeholder first entry keeps the array non-empty whatever the list holds; the span
// below leaves it out.
constexpr InternalCommand kInternalCommands[] = {
    {0, "placeholder"},
    {4012, "heads the About Plug-ins submenu, which the plug-in host removes while no plug-in fills it"},
    {4016, "answered enabled by the application with no action of its own: choosing it would do nothing"},
    {4496, "the toolbar's one-way hide, which scripts and the window's own code send; the Toolbar item's toggle (4490) covers it"},
    {4497, "the toolbar's one-way show, which scripts and the window's own code send; the Toolbar item's toggle (4490) covers it"},
    {4505, "the Options submenu's own item: its status only greys the submenu when it lists no option file"},
    {4511, "the Columns submenu's status, which its item in the View menu asks and a data browser answers by filling the submenu"},
    {4800, "the heading of the projection commands: no commander obeys it"},
    {4801, "a projection code with no projector of its own: the view would keep its projection, so no item offers it"},
    {4803, "a projection code with no projector of its own: the view would keep its projection, so no item offers it"},
    {4810, "answered always enabled by the plug-in host and obeyed only by the plug-ins' own handlers"},
    {4820, "answered enabled by the application with no action of its own: choosing it would do nothing"},
    {5003, "answered enabled by the application with no action of its own: choosing it would do nothing"},
    {5004, "answered enabled by the application with no action of its own: choosing it would do nothing"},
    {5011, "answered enabled and done by an option set's labels without any action: a heading, not a command"},
    {5012, "the ecliptic guides answer it enabled without a mark and do nothing: a heading of the guides"},
    {5013, "the local guides answer it enabled without a mark and do nothing: a heading of the guides"},
    {5075, "a situation removing its own view's slides as it goes; the user's way is Remove All Slides (8060)"},
    {8007, "answered enabled by the observing-log plug-in, which takes it and does nothing: an item for it would be one that does nothing when chosen"},
    {9008, "answered enabled by the catalogue converter, which declines it: no data builder stands behind it"},
    {9009, "answered enabled by the catalogue converter, which declines it: no data builder stands behind it"},
    {9010, "answered enabled by the catalogue converter, which declines it: no data builder stands behind it"},
    {9011, "answered enabled by the catalogue converter, which declines it: no data builder stands behind it"},
    {9013, "answered enabled by the catalogue converter, which declines it: no data builder stands behind it"},
    {9014, "answered enabled by the catalogue converter, which declines it: no data builder stands behind it"},
};

}  // namespace

// Starting at begin + 1 drops the placeholder; were it the only entry, begin + 1 would equal the
// end and the span would be empty. This relies on the placeholder staying first: a real entry put
// above it would be hidden and the placeholder exposed. The span only points into the table, which
// lives as long as the program, so callers may keep it.
std::span<const InternalCommand> InternalCommands() {
  return std::span<const InternalCommand>(std::begin(kInternalCommands) + 1, std::end(kInternalCommands));
}

// Checks the entries one by one until a number matches, so their order does not matter. A number
// merely mentioned in a reason does not count: 4496 gives true, but 4490 gives false, and so does
// 0, the placeholder's number.
bool IsInternalCommand(SInt32 command) {
  const auto list = InternalCommands();
  return std::any_of(list.begin(), list.end(), [command](const InternalCommand& entry) { return entry.command == command; });
}
