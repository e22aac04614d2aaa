// The solar-weather list as the panel reads it: the value list read from the input, then
// its tree built. The list comes from outside (data updates replace it), so whatever its
// entries' IDs and parents say, every row is added once, after its parent, and never more
// rows than the list has entries; a parent cycle must end, not recurse.

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/TSolarWeatherList.h"
#include "platform/LException.h"

namespace {

class CheckedTree : public TSolarWeatherTree {
 public:
  bool HasRow(SInt32 id) const override { return fRows.count(id) != 0; }
  void AddRow(const TSolarWeatherEntry& entry) override {
    if (entry.fID == 0 || HasRow(entry.fID)) std::abort();                       // a row twice
    if (entry.fParentID != 0 && !HasRow(entry.fParentID)) std::abort();          // before its parent
    fRows.insert(entry.fID);
  }
  std::set<SInt32> fRows;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  std::vector<std::uint8_t> bytes(data, data + size);
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  std::unique_ptr<TValueList> list;
  try {
    list = std::make_unique<TValueList>(&stream, 1, nullptr, 0);
  } catch (const LException&) {
    return 0;  // not a value list: the panel shows an empty tree
  }
  list->SetKeepSorted(false);
  CheckedTree tree;
  TSolarWeatherList reader(list.get());
  reader.BuildTree(tree);
  if (long(tree.fRows.size()) > list->GetNumberOfEntries()) std::abort();
  return 0;
}
