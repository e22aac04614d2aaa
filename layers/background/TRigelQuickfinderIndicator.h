/*
 * Declares an indicator that adds no data to TUserIndicator: its field is a constant, and it
 * overrides no writer, so its stored form is the base's.
 */
#pragma once
// A Rigel QuikFinder's reticle: circles of 1 and 3 degrees across; its field is reported
// as 2 degrees whatever else is set.

#include "layers/background/TUserIndicator.h"

class TRigelQuickfinderIndicator : public TUserIndicator {
 public:
  TRigelQuickfinderIndicator();
  // The copy constructor is protected, so outside code copies an indicator through Clone and owns
  // the result.
  TSelection* Clone() const override { return new TRigelQuickfinderIndicator(*this); }
  TEditIndicatorDialog* EditIndicator(TScene* scene, std::vector<TIndicatorBase*>* list,
                                      TUserIndicatorItem* item) override {
    return MakeEditDialog(10104, scene, list, item);
  }
  OSType GetClassID() const override { return 'InRi'; }
  // Width and height get the same value, which no setting can alter.
  void GetFOV(double& width, double& height) const override { width = height = kRigelQuickfinderField; }
  void GetIndicatorKind(LStr255& out) const override;
  void DrawIndicator(TScene* scene) override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;

  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  // In radians: 2 × π / 180 = 0.0349066.
  static constexpr double kRigelQuickfinderField = 0.0349065850398866;  // 2 degrees

 protected:
  TRigelQuickfinderIndicator(const TRigelQuickfinderIndicator& other) = default;
};
