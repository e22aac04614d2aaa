#pragma once
// A count of the edits every option set announced, for readers that keep an answer drawn
// from the sky's contents and must know when a setting may have changed it.

#include <cstdint>

namespace OptionEdits {

// Edits announced since the program started.
std::uint64_t Count();
void Note();

}  // namespace OptionEdits
