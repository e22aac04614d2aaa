#pragma once
// What a document keeps of the solar-system layer's per-body lists: the marked places and
// the distance spheres, written and read one after the other.

#include "document/TExtraPlanetDataServices.h"

class TPlanetListsDocumentServices final : public TExtraPlanetDataServices {
 public:
  void WriteToValueList(TSituation* situation, TValueList* list) override;
  void ReadFromValueList(TSituation* situation, const TValueList* list, bool replaceAll) override;
};
