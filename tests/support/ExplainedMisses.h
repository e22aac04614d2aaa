#pragma once
// The lookups the program misses on purpose, each with the reason it may, and the misses of a
// run that none of them explains. A test of a start, or of anything the user does, fails on
// what this answers: a string item, pane, picture, layout, theme picture or preference key that
// the program asks for and nobody supplies.

#include <span>
#include <string>
#include <vector>

#include "platform/LookupMisses.h"

namespace testsupport {

struct ExplainedMiss {
  lookupmisses::Kind kind;
  // The miss's text as the log writes it; '*' stands for any run of characters.
  const char* what;
  // Why the program may ask and find nothing, in plain words.
  const char* reason;
};

std::span<const ExplainedMiss> ExplainedLookupMisses();

// The misses noted since the log was last forgotten that no entry of the list explains.
std::vector<lookupmisses::Miss> UnexplainedLookupMisses();

// One line for each miss, with its callers, for a failure's message.
std::string DescribeLookupMisses(const std::vector<lookupmisses::Miss>& misses);

}  // namespace testsupport
