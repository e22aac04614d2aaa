#pragma once
// The items of one kind among equipment read from a log entry: the others are dropped.

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

template <class T>
std::vector<std::unique_ptr<T>> NarrowedEquipment(std::vector<std::unique_ptr<TEquipment>> items) {
  std::vector<std::unique_ptr<T>> out;
  for (auto& item : items) {
    if (auto* narrowed = dynamic_cast<T*>(item.get())) {
      item.release();
      out.emplace_back(narrowed);
    }
  }
  return out;
}
