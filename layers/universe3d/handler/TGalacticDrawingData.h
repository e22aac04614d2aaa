#pragma once
// The per-type galaxy drawing parameters of a catalogue: forty parameter sets, found by a
// galaxy's type code. This is what the layer handler needs of it: it is made from the
// catalogue's display name and answers which set a type uses. The sets themselves (textures,
// colours, morphologies) come with the galaxy renderers.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TGalacticDrawingData {
 public:
  static constexpr int kParameterSets = 40;

  explicit TGalacticDrawingData(const LStr255& displayName) : fDisplayName(displayName) {}

  // The set of a type code: 99 uses set 15, every other code set code + 10, within 0 to 39.
  static int GetParameterSetIndex(SInt8 type) {
    const int slot = type == 99 ? 15 : type + 10;
    return slot < 0 ? 0 : slot >= kParameterSets ? kParameterSets - 1 : slot;
  }

  const LStr255& GetDisplayName() const { return fDisplayName; }

 private:
  LStr255 fDisplayName;
};
