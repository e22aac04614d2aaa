#pragma once
// A filter: only the common values of an item (name, notes, colour, check mark).

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

class TFilters : public TEquipment {
 public:
  explicit TFilters(const LStr255& name) : TEquipment(name, sDefaultEyepieceIndicatorColour, 11) {}

  // The user's filters, in display order (there is no catalogue of filters).
  static std::vector<std::unique_ptr<TFilters>> sFilters;
};
