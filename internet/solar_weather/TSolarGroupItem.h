#pragma once
// A group of the solar-weather tree: always a container, never uses the info column.

#include "internet/solar_weather/TSolarItem.h"

class TSolarGroupItem : public TSolarItem {
 public:
  TSolarGroupItem(SInt32 rowID, const LStr255& name) : TSolarItem(rowID, name, true) {}
};
