// The shower files' reader: the input read as a shower file, line by line, each line's
// fields into a record whose dates are then used as the search uses them.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "events/UMeteorShowerText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::vector<char> bytes(data, data + size);
  double sum = 0.0;
  UMeteorShowerText::ForEachLine(bytes.data(), bytes.size(), "fuzz", [&](const LStr255& line) {
    MeteorShowerEvent record;
    UMeteorShowerText::FillRecord(&record, line);
    sum += record.fStartDate.GetJulianDate() + record.fPeakDate.GetJulianDate() + record.fEndDate.GetJulianDate();
    sum += record.fRadiantRA + record.fRadiantDec + double(record.fRate) + double(record.fName.Length());
  });
  return sum == 12345.678 ? 1 : 0;
}
