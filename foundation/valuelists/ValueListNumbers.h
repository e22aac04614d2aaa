#pragma once
// Numbers kept together in one value-list text as comma-delimited fields, the way the
// geometry types keep a vector ("x, y, z") or a matrix (nine elements in row order).

#include <cstdint>
#include <span>

class LStr255;

// The values in the floating style with that many significant digits, separated by ", ".
LStr255 JoinNumbers(std::span<double const> values, short significantDigits);

// Reads the comma-delimited fields of text into the targets in order, each as LStr255 converts
// it to the target's type. False when the text holds fewer fields than there are targets: the
// targets read keep their new values, the others are untouched.
bool ReadCommaDelimitedNumbers(LStr255 const& text, std::span<double* const> targets);
bool ReadCommaDelimitedNumbers(LStr255 const& text, std::span<std::int32_t* const> targets);
