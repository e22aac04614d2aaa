#pragma once
// STAND-IN for the built-in enclosures plug-in (notes, web links and observing-log entries
// on sky objects). Editions that allow log entries install it after the heads-up display;
// without its enclosure database it answers every operation with 0 and changes nothing, as
// the plug-in itself does while it has no database. Replaced by the plug-in.

#include <cstdint>

#include "plugins/TPlugin.h"

class TEnclosuresPluginStandIn : public TPlugin {
 public:
  std::int32_t DoOperation(std::int32_t, void*) override { return 0; }
};
