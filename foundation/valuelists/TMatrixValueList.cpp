// TMatrix in value lists: a matrix is kept as its nine elements in row order, each in the
// floating style with 12 significant digits, separated by ", ".
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/ValueListNumbers.h"

bool TMatrix::WriteToValueList(TValueList* list, short listID, short index) const {
  double const elements[9] = {m00, m01, m02, m10, m11, m12, m20, m21, m22};
  return list->Set(listID, index, JoinNumbers(elements, 12), false);
}

void TMatrix::ReadFromValueList(TValueList* list, short listID, short index) {
  LStr255 text;
  if (!list->Get(listID, index, text)) return;
  // Elements beyond the fields of the text keep their values.
  double* const elements[] = {&m00, &m01, &m02, &m10, &m11, &m12, &m20, &m21, &m22};
  ReadCommaDelimitedNumbers(text, elements);
}
