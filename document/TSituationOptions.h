#pragma once
// The option set of the situation itself: view-wide switches (a fading overlay, the
// heads-up display, the white sky, the photo-negative, the automatic 3-D selections, the
// lock of the view size) and the limit of the time flow. Every situation embeds one and
// lists it first among its option sets; the program keeps two more as the scrap and the
// default set (TSituation::GetSettings).
//
// Stream form after the base's: the overlay switch, the white sky, the photo negative, the
// automatic selections and their maximum, the time-limit mode, span (days) and interval
// (days), the lock of the view size and the heads-up display.

#include "document/TOptions.h"

constexpr OSType kSituationOptionsClassID = 'SiOp';
constexpr SInt32 kSituationOptionsID = -9000;
// String list 10092 item 16: the set's name.
constexpr SInt16 kSituationOptionsNameStrings = 10092;
constexpr SInt16 kSituationOptionsNameItem = 16;

class TSituationOptions : public TOptions {
 public:
  TSituationOptions();
  // The members start at their factory values; the reader calls ReadOptionsFromStream.
  explicit TSituationOptions(LStream* stream);
  ~TSituationOptions() override;

  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  // The base copy, the overlay with a fade, then every other member.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // The base's defaults, then the factory values below (the overlay off at once).
  void UseFactoryDefaults() override;

  SInt32 fTimeLimitMode = 1;                               // 3: the flow stops beyond the span
  double fTimeLimitInterval = 0.0006944444444444444;       // days (one minute)
  double fTimeLimitSpan = 10.0;                            // days
  bool fLockViewSize = false;
  TFadingBoolean fOverlay;                                 // off, set at once
  bool fShowHUD = true;
  bool fWhiteSky = false;
  bool fPhotoNegative = false;
  bool fAutoSelect = true;
  SInt32 fMaxAutoSelections = 3;

 private:
  void SetFactoryValues();
};
