#pragma once
// The 77 kinds in table order: each code with the index of its name in string list 10200.
// The order is the order of the type menu (without the last, 'Zxxx').

#include <array>

#include "selection/TSelection.h"

namespace objecttypes {

struct VocabularyEntry {
  ObjectType code;
  SInt16 nameIndex;
};

constexpr std::size_t kVocabularySize = 77;
const std::array<VocabularyEntry, kVocabularySize>& Vocabulary();

}  // namespace objecttypes
