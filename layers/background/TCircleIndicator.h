/*
 * Declares the circle indicator, which is its own source of size: the diameter serves as both
 * width and height of the field. Editing opens a dialog through MakeEditDialog,
 * FinishCreateEditIndicator fills it in, and ListenToEditIndicatorMessage takes the user's changes
 * back.
 */
#pragma once
// A circle of a given angular diameter. Stream and value-list forms add the diameter
// (string list 10159 item 6).

#include "layers/background/TUserIndicator.h"

class TCircleIndicator : public TUserIndicator {
 public:
  explicit TCircleIndicator(double diameter);
  TSelection* Clone() const override { return new TCircleIndicator(*this); }
  TEditIndicatorDialog* EditIndicator(TScene* scene, std::vector<TIndicatorBase*>* list,
                                      TUserIndicatorItem* item) override {
    return MakeEditDialog(10102, scene, list, item);
  }
  // Adds the diameter ('Widt').
  void FinishCreateEditIndicator(TEditIndicatorDialog* dialog, TScene* scene) override;
  // Handles the diameter field and the calculator button here and passes other messages to
  // TUserIndicator.
  void ListenToEditIndicatorMessage(const TMessage* message, TScene* scene, TEditIndicatorDialog* dialog) override;
  OSType GetClassID() const override { return 'InCi'; }
  void GetFOV(double& width, double& height) const override { width = height = fDiameter; }
  // Stores the value as given, without a range check, so callers must pass radians.
  void SetFOV(double diameter) override { fDiameter = diameter; }
  void GetIndicatorKind(LStr255& out) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  void WriteToValueList(TValueList* list, long number) const override;
  void WriteSelf(LStream* stream) const override;

  // Both readers return a new object that the caller owns. This one takes the position in the
  // list; the stream form is told the layer's ID instead.
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  double GetDiameter() const { return fDiameter; }

 protected:
  // Protected so that outside code copies through Clone and cannot slice a derived circle.
  TCircleIndicator(const TCircleIndicator& other) = default;

 private:
  double fDiameter;  // radians
};
