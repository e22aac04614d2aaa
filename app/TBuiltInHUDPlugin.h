#pragma once
// The heads-up display as a built-in plug-in: the host's news of the object under the mouse
// (operation 12) reach the heads-up display (gMouseInfo) with the mouse's point in the
// scene, like any plug-in's.

#include <cstdint>

#include "plugins/TPlugin.h"

class TBuiltInHUDPlugin : public TPlugin {
 public:
  TBuiltInHUDPlugin();
  std::int32_t DoOperation(std::int32_t operation, void* record) override;
};
