#pragma once
// A finder's field: a Telrad's or a Rigel QuikFinder's reticle for those kinds of finder, a
// circle of the finder's field for any other (the kind is read each time it is asked).

#include "layers/background/TEquipmentIndicator.h"

class TFinderscope;

class TFinderscopeIndicator : public TEquipmentIndicator {
 public:
  explicit TFinderscopeIndicator(TFinderscope* finder);
  TSelection* Clone() const override { return new TFinderscopeIndicator(*this); }
  OSType GetClassID() const override { return 'FiIn'; }
  void GetFOV(double& width, double& height) const override;
  void DrawIndicator(TScene* scene) override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;

 protected:
  TFinderscopeIndicator(const TFinderscopeIndicator& other) = default;

 private:
  TFinderscope* fFinderscope;  // not owned
};
