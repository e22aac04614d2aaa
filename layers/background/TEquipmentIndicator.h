#pragma once
// The indicator of one item of the user's equipment. It holds only a pointer to the item
// (owned by the equipment lists, which outlive it: the indicator layer deletes and rebuilds
// its equipment indicators whenever the lists change) and the shown flag, which survives a
// rebuilding through the equipment key alone.

#include "layers/background/TIndicatorBase.h"

class TEquipment;

class TEquipmentIndicator : public TIndicatorBase {
 public:
  // The name and colour of the item.
  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetIndicatorColour(RGBColor& out) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  // The key the shown state is remembered under across rebuilds and runs: the item's name,
  // empty without an item.
  virtual LStr255 GetEquipmentKey() const;

  TEquipment* GetEquipmentItem() const { return fEquipmentItem; }

 protected:
  explicit TEquipmentIndicator(TEquipment* item);
  TEquipmentIndicator(const TEquipmentIndicator& other) = default;

  TEquipment* fEquipmentItem;  // not owned
};
