#pragma once
// How see-through the ground under the observer is, as the horizon's option set answers it
// to the planets layer that owns the set (the set itself lives above the planets layer).

#include "platform/MacTypes.h"

class THorizonTranslucency {
 public:
  virtual ~THorizonTranslucency() = default;
  // 0 outline only, 1 opaque ground, 2 see-through ground.
  virtual UInt8 GetTranslucency() const = 0;
};
