#pragma once
// A rectangle of a given angular width and height, turned by a roll angle about its centre;
// its sides follow the equatorial grid of the date when aligned, the altitude-azimuth grid
// otherwise. Stream and value-list forms add width, height, aligned and roll angle (string
// list 10159 items 7 to 10).

#include "layers/background/TUserIndicator.h"

class TRectangleIndicator : public TUserIndicator {
 public:
  TRectangleIndicator(double width, double height);
  TSelection* Clone() const override { return new TRectangleIndicator(*this); }
  TEditIndicatorDialog* EditIndicator(TScene* scene, std::vector<TIndicatorBase*>* list,
                                      TUserIndicatorItem* item) override {
    return MakeEditDialog(10101, scene, list, item);
  }
  // Adds the width, height, alignment and roll ('Widt', 'Heig', 'Alig', 'Roll'); 'Roll' is
  // enabled only while the rectangle is aligned.
  void FinishCreateEditIndicator(TEditIndicatorDialog* dialog, TScene* scene) override;
  void ListenToEditIndicatorMessage(const TMessage* message, TScene* scene, TEditIndicatorDialog* dialog) override;
  OSType GetClassID() const override { return 'InRe'; }
  void GetFOV(double& width, double& height) const override {
    width = fWidth;
    height = fHeight;
  }
  void GetIndicatorKind(LStr255& out) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;
  void DrawIndicator(TScene* scene) override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  void WriteToValueList(TValueList* list, long number) const override;
  void WriteSelf(LStream* stream) const override;

  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  bool IsAligned() const { return fAligned != 0; }
  void SetAligned(bool aligned) { fAligned = aligned ? 1 : 0; }
  double GetRollAngle() const { return fRollAngle; }
  void SetRollAngle(double radians) { fRollAngle = radians; }
  void SetSize(double width, double height) {
    fWidth = width;
    fHeight = height;
  }

 protected:
  TRectangleIndicator(const TRectangleIndicator& other) = default;

 private:
  double fWidth;   // radians
  double fHeight;  // radians
  UInt8 fAligned = 0;
  double fRollAngle = 0.0;  // radians
};
