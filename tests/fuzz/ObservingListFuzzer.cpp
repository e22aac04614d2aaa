// An observing list's file: the value list read from the input, then the list's name and
// objects read from it as the planner panel reads a list (objects of any kind the selections
// know, and named objects, which a lookup here answers with a spot). No count read from the
// input may make more objects than the list holds entries, and the objects read, written
// back as the panel writes a list, must read again as the same number of objects.

#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "observing/lists/UObservingListFiles.h"
#include "observing/lists/UObservingListReading.h"
#include "platform/LException.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"

namespace {

TSelection* SpotNamed(const LStr255& name) {
  auto* spot = new TSpotSelection(TPolar(0.5, 0.2, 1.0), kJ2000Coordinates);
  spot->SetName(name);
  return spot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  static const bool registered = (TPlanetSelection::RegisterClass(), true);
  (void)registered;
  std::vector<std::uint8_t> bytes(data, data + size);
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  std::unique_ptr<TValueList> list;
  try {
    list = std::make_unique<TValueList>(&stream, 1, nullptr, 0);
  } catch (const LException&) {
    return 0;  // not a value list: the panel shows an empty list
  }
  LStr255 name;
  std::vector<std::unique_ptr<TSelection>> objects;
  ObservingListReading::Read(*list, name, objects, &SpotNamed);
  if (long(objects.size()) > list->GetNumberOfEntries()) std::abort();

  TValueList written(true, ObservingListFiles::kListVersion);
  written.Set(LStr255(ObservingListFiles::kListStrings, ObservingListFiles::kNameKeyItem), name, 0);
  written.SetInt32(LStr255(ObservingListFiles::kCountStrings, ObservingListFiles::kCountItem), SInt32(objects.size()), 0);
  long number = long(objects.size());
  for (const auto& object : objects) object->WriteToValueList(&written, number--);
  LStr255 again;
  std::vector<std::unique_ptr<TSelection>> reread;
  ObservingListReading::Read(written, again, reread, &SpotNamed);
  if (reread.size() != objects.size()) std::abort();  // an object did not survive its own writing
  return 0;
}
