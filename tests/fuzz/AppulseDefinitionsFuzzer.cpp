// The appulse definitions' reader: the input written as the definitions file and read as the
// search reads it (a value list from the file, whose damage the reader may throw), then
// definitions 1, 2, ... up to the first incomplete one, each described as its browser row is.

#include <memory>

#include "FuzzSupport.h"
#include "events/TAppulseEventDef.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"
#include "selection/TSelection.h"

// The kinds' names live in the selection library, which this driver leaves out.
void TSelection::ObjectType2String(ObjectType code, LStr255& out) {
  const char text[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
  out.Assign(text, 4);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  LFile file(fuzzsupport::WriteScratchFile("Appulse Definitions.txt", data, size));
  std::unique_ptr<TValueList> list;
  try {
    list.reset(TValueList::File2ValueList(file, true));
  } catch (const LException&) {
    return 0;
  }
  if (!list) return 0;
  for (long n = 1; n <= 100000; ++n) {
    TAppulseEventDef definition;
    if (!definition.ReadFromValueList(list.get(), n)) break;
    LStr255 text;
    definition.GetEventDescription(text);
  }
  return 0;
}
