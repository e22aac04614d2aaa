#pragma once
// The option set of a panorama layer ('MWOp'): which panorama of the layer's folder is shown
// (by name; a name that matches none shows the first), a brightness offset added to the
// panorama's own, and whether the panorama dims and then hides as the view zooms in.
//
// Forms: the value list adds the keys of string list 10096 (1 fade when zoomed, 2 the fade
// field of view in degrees, 7 the panorama name, 8 the brightness offset); the stream adds
// after the base's record: fade when zoomed (boolean), the fade field of view (double), the
// name (Pascal string) and the offset (double). Streams older than version 32 lack fields
// (see ReadOptionsFromStream) and always give the options ID 2000.

#include "document/TOptions.h"
#include "foundation/strings/LString.h"

constexpr OSType kPanoramaOptionsClassID = 'MWOp';
constexpr SInt16 kPanoramaLayerKeyStrings = 10096;

class TPanoramaOptions : public TOptions {
 public:
  static constexpr SInt32 kDocumentOptionsID = 2000;

  TPanoramaOptions(long optionsID, const LStr255& name);
  explicit TPanoramaOptions(LStream* stream);
  ~TPanoramaOptions() override;

  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  SInt16 GetSettingsDialogID() override;
  void GetOptionExtrasString(LStr255& outText) const override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  bool fFadeWhenZoomed = true;
  double fFadeFieldOfView = 0.2;  // degrees
  LStr255 fPanoramaName;
  double fBrightnessOffset = 0.0;
};
