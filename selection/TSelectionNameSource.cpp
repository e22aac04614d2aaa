/*
 * Helpers for name searches: one screens the name, the other reduces a vector of owned answers to
 * a single selection.
 */
#include "selection/TSelectionNameSource.h"

#include "foundation/strings/LString.h"
#include "selection/TSelection.h"

TSelectionNameSource::~TSelectionNameSource() = default;

bool TSelectionNameSource::IsSearchableName(const LStr255& name) {
  if (name.Length() == 0) return false;
  for (unsigned i = 1; i <= name.Length(); ++i) {  // a UInt8 would wrap at 255
    const unsigned char c = name[i];
    // Bytes from 0x80 up pass, so non-ASCII names stay searchable.
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

TSelection* TSelectionNameSource::TakeFirst(std::vector<TSelection*>& found, ObjectType type) {
  TSelection* first = nullptr;
  for (TSelection*& selection : found) {
    if (selection == nullptr) continue;
    // Once first is set, later matches fall to the delete branch too, so just one selection
    // survives.
    if (first == nullptr &&
        (type == kAnyObjectType || TSelection::ObjectTypeMatches(type, selection->GetObjectTypeID())))
      first = selection;
    else
      delete selection;
    selection = nullptr;
  }
  found.clear();
  return first;
}
