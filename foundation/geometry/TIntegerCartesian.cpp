#include "foundation/geometry/TIntegerCartesian.h"

#include <cmath>

#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"

namespace {

// component x 2147483647, truncated toward zero and saturated to 32 bits; NaN gives the
// most negative value.
std::int32_t ToFixedPoint(double component) {
  double const scaled = component * 2147483647.0;
  if (std::isnan(scaled)) return INT32_MIN;
  if (scaled >= 2147483647.0) return INT32_MAX;
  if (scaled <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(scaled);
}

}  // namespace

void TIntegerCartesian::AssignCartesian(TCartesian const& v) {
  x = ToFixedPoint(v.x);
  y = ToFixedPoint(v.y);
  z = ToFixedPoint(v.z);
}

// Value lists keep an integer vector as "x,y,z" in decimal.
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
  long position = 1;
  for (std::int32_t* component : {&x, &y, &z}) {
    if (position > text.Length()) return false;  // fewer than three fields
    LStr255 field;
    UStrings::ExtractCommaDelimitedField(text, position, field, true);
    *component = static_cast<std::int32_t>(static_cast<long>(field));
  }
  return true;
}

// Three big-endian signed 32-bit integers. A failed write throws its status rather than
// leave a short record behind unnoticed.
void TIntegerCartesian::WriteSelf(LStream* stream) const {
  ThrowIfOSErr_(stream->WriteInt32(x));
  ThrowIfOSErr_(stream->WriteInt32(y));
  ThrowIfOSErr_(stream->WriteInt32(z));
}

void TIntegerCartesian::ReadSelf(LStream* stream) {
  x = stream->ReadInt32();
  y = stream->ReadInt32();
  z = stream->ReadInt32();
}
