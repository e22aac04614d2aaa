// TCartesian in value lists: a vector is kept as "x, y, z", each in the floating style with 15
// significant digits.
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/ValueListNumbers.h"

bool TCartesian::WriteToValueList(TValueList* list, LStr255 const& key) const {
  double const components[] = {x, y, z};
  return list->Set(key, JoinNumbers(components, 15), false);
}

bool TCartesian::WriteToValueList(TValueList* list, short listID, short index) const {
  return WriteToValueList(list, LStr255(listID, index));
}

bool TCartesian::ReadFromValueList(TValueList* list, LStr255 const& key) {
  LStr255 text;
  if (!list->Get(key, text)) return false;
  double* const components[] = {&x, &y, &z};
  return ReadCommaDelimitedNumbers(text, components);
}

bool TCartesian::ReadFromValueList(TValueList* list, short listID, short index) {
  return ReadFromValueList(list, LStr255(listID, index));
}
