#pragma once
// The creation of option sets from streams by their four-character class identifier, as
// the class library's registrar creates the program's classes. Each subsystem registers
// its option-set classes at start; the document model's own ('Opti', 'SiOp', 'HaOp') are always
// known.

#include "platform/MacTypes.h"

class LStream;
class TOptions;

class TOptionsRegistrar {
 public:
  // A new option set of the class, which has not read the stream yet.
  using Factory = TOptions* (*)(LStream* stream);

  static void RegisterClass(OSType classID, Factory factory);
  static void UnregisterClass(OSType classID);
  // A new set of the class registered under the identifier, or null for an unknown class.
  static TOptions* CreateObject(OSType classID, LStream* stream);
};
