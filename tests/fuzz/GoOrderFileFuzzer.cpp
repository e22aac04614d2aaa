// The favourites' order file reader. Whatever the bytes, reading gives a list or none; a list
// is asked for places and names as the browser asks, then takes new entries and goes through
// its text form: the places and names stored must come back as they were.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "observing/favourites/UGoOrderFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  std::unique_ptr<TValueList> list = UGoOrderFile::ReadBytes(data, long(size));
  if (!list) return 0;
  SInt32 place = 0;
  LStr255 title;
  // The names of the list's own entries, cut at their suffixes, and a few others.
  std::vector<LStr255> names{LStr255("Moon.corvantis"), LStr255("Trips"), LStr255("")};
  for (const TValuePair* pair : list->GetPairs()) {
    LStr255 label;
    pair->GetLabel(label);
    names.push_back(label);
  }
  for (const LStr255& name : names) UGoOrderFile::LookUp(list.get(), name, place, title);

  UGoOrderFile::Store(*list, LStr255("Fuzzed favourite.corvantis"), 7, LStr255("Fuzzed"));
  const std::string text = ValueListText::MakeText(*list, 10093, 7);
  std::unique_ptr<TValueList> again = UGoOrderFile::ReadBytes(text.data(), long(text.size()));
  if (!again) std::abort();  // the reader refuses what the writer wrote
  if (!UGoOrderFile::LookUp(again.get(), LStr255("Fuzzed favourite.corvantis"), place, title) || place != 7 ||
      title != LStr255("Fuzzed"))
    std::abort();
  return 0;
}
