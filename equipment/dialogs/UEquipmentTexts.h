#pragma once
// The texts the equipment rows and editors show and read: numbers in fixed point with a set
// count of decimals, written and read with a decimal point whatever the process's locale;
// templates of the equipment texts (string list 10280) with "@1" and "@2" filled in at their
// first occurrence; and angles, held in radians, shown and typed in degrees.

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"

namespace UEquipmentTexts {

// The value in fixed point with that many decimals ("NAN" for a value that is not a number).
LStr255 Fixed(double value, short decimals);
// The text read as a number: empty (or only spaces) gives 0, a text that does not begin with
// a number gives not-a-number; what follows the number is ignored.
double ReadNumber(const LStr255& text);
// Item of string list 10280 with "@1" and, when given, "@2" replaced at their first
// occurrence; a template without a placeholder is returned as it stands.
LStr255 Template(short item, const LStr255& first);
LStr255 Template(short item, const LStr255& first, const LStr255& second);
// What the rows show of stored values: a value that is not a number (typed so into an
// editor) shows as an empty text, never as "NAN", and so does a template filled with one.
// Fixed point with the decimals.
LStr255 Cell(double value, short decimals);
// The value followed by item of string list 10280 (a unit or a suffix).
LStr255 WithSuffix(double value, short decimals, short item);
// Template item of string list 10280 with "@1" (and "@2") the values with their decimals.
LStr255 ValueTemplate(short item, double first, short firstDecimals);
LStr255 ValueTemplate(short item, double first, short firstDecimals, double second, short secondDecimals);

}  // namespace UEquipmentTexts
