#pragma once
// A Telrad reflex sight's reticle: rings of 0.5, 2 and 4 degrees across, each broken by four
// gaps; its field is 4 degrees whatever else is set.

#include "layers/background/TUserIndicator.h"

class TTelradIndicator : public TUserIndicator {
 public:
  TTelradIndicator();
  TSelection* Clone() const override { return new TTelradIndicator(*this); }
  TEditIndicatorDialog* EditIndicator(TScene* scene, std::vector<TIndicatorBase*>* list,
                                      TUserIndicatorItem* item) override {
    return MakeEditDialog(10103, scene, list, item);
  }
  OSType GetClassID() const override { return 'InTe'; }
  void GetFOV(double& width, double& height) const override { width = height = kTelradField; }
  void GetIndicatorKind(LStr255& out) const override;
  void DrawIndicator(TScene* scene) override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;

  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  static constexpr double kTelradField = 0.0698131700797732;  // 4 degrees

 protected:
  TTelradIndicator(const TTelradIndicator& other) = default;
};
