// TIntegerCartesian in value lists: an integer vector is kept as "x,y,z" in decimal.
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/ValueListNumbers.h"

// The vector (1, -2, 3) becomes "1,-2,3", without blanks. The answer is that of Set, so false does
// not by itself mean failure: a newly added entry gives false too.
bool TIntegerCartesian::WriteToValueList(TValueList* list, LStr255 const& key) const {
  LStr255 text(static_cast<long>(x));
  text.Append(',');
  text.Append(static_cast<long>(y));
  text.Append(',');
  text.Append(static_cast<long>(z));
  return list->Set(key, text, false);
}

bool TIntegerCartesian::ReadFromValueList(TValueList* list, LStr255 const& key) {
  LStr255 text;
  if (!list->Get(key, text)) return false;
  // Same order as the writer's, since the fields carry no names.
  std::int32_t* const components[] = {&x, &y, &z};
  return ReadCommaDelimitedNumbers(text, components);
}
