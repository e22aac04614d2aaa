/*
 * Keeps one table from class identifier to factory function and makes option sets through it.
 * Registering, removing and creating all reach the table through Factories(), so whichever runs
 * first builds it with the document's own three entries.
 */
#include "document/TOptionsRegistrar.h"

#include <map>

#include "document/TOptions.h"
#include "document/TSelectionHourAngleOptions.h"
#include "document/TSituationOptions.h"

namespace {

// Built on the first call, so a registration made during static initialisation elsewhere finds the
// table ready.
std::map<OSType, TOptionsRegistrar::Factory>& Factories() {
  static std::map<OSType, TOptionsRegistrar::Factory> factories = {
      {kOptionsClassID, [](LStream* stream) -> TOptions* { return new TOptions(stream, 0); }},
      {kSituationOptionsClassID, [](LStream* stream) -> TOptions* { return new TSituationOptions(stream); }},
      {TSelectionHourAngleOptions::class_ID,
       [](LStream* stream) -> TOptions* { return new TSelectionHourAngleOptions(stream); }},
  };
  return factories;
}

}  // namespace

void TOptionsRegistrar::RegisterClass(OSType classID, Factory factory) {
  // Null removes the entry, so CreateObject does not find a null function to call.
  if (factory == nullptr)
    Factories().erase(classID);
  else
    Factories()[classID] = factory;
}

void TOptionsRegistrar::UnregisterClass(OSType classID) { Factories().erase(classID); }

TOptions* TOptionsRegistrar::CreateObject(OSType classID, LStream* stream) {
  const auto found = Factories().find(classID);
  return found != Factories().end() ? found->second(stream) : nullptr;
}
