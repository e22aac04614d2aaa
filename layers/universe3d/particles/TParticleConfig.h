#pragma once
// Readers of the particle configuration's values: each reads the text under the name and
// changes the value only when the text is there, not empty and valid (a finite number, a
// count within its limit). "Yes..." is true, any other text false.

#include "platform/MacTypes.h"

class LStr255;
class TValueList;

namespace particleconfig {

bool ReadBool(TValueList* list, LStr255 const& name, bool& value);
bool ReadCount(TValueList* list, LStr255 const& name, UInt32& value, UInt32 limit);
bool ReadNumber(TValueList* list, LStr255 const& name, float& value);
bool ReadNumber(TValueList* list, LStr255 const& name, double& value);
// A finite number above 0.
bool ReadPositive(TValueList* list, LStr255 const& name, double& value);
bool ReadPositive(TValueList* list, LStr255 const& name, float& value);

}  // namespace particleconfig
