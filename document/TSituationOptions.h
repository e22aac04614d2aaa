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

class TLocation;

constexpr OSType kSituationOptionsClassID = 'SiOp';
constexpr SInt32 kSituationOptionsID = -9000;
// String list 10092 item 16: the set's name.
constexpr SInt16 kSituationOptionsNameStrings = 10092;
constexpr SInt16 kSituationOptionsNameItem = 16;
// The overlay command.
constexpr SInt32 kOverlayCommand = 6005;
// Value-list keys: string list 10087 (the time limits plain, the switches after the set's
// name) and the view-size lock, string list 10086 item 7.
enum : SInt16 {
  kOverlayKey = 2,
  kWhiteSkyKey = 3,
  kAutoSelectKey = 5,
  kMaxAutoSelectionsKey = 6,
  kTimeLimitSpanKey = 7,
  kTimeLimitIntervalKey = 8,
  kTimeLimitModeKey = 9,
  kShowHUDKey = 11,
};
constexpr SInt16 kLockViewSizeKeys = 10086;
constexpr SInt16 kLockViewSizeKey = 7;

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

  // Value-list form after the base's keys: the time-limit mode, interval (minutes) and span
  // (a number and a unit letter) under plain keys of string list 10087; the overlay, white
  // sky, heads-up display, automatic selections and their maximum under the set's labels
  // of 10087; the view-size lock under 10086 item 7. The photo negative is not kept here.
  // Missing keys, and a span that is no number, leave their members.
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  // The three time-limit keys; the span (days) as its largest fitting unit: years beyond
  // 731 days, days beyond one, hours beyond an hour, minutes beyond a minute, else seconds.
  static void WriteTriggers(TValueList* list, SInt32 mode, double intervalDays, double spanDays);
  // The span text's number in days by its last character ('*' sidereal days, 'd', 'h', 'm',
  // 's', 'y'; another letter leaves days); false for a text of one character or no number.
  static bool ReadSpan(const LStr255& text, double& outDays);

  // ---- the options view: the scene size fields 'si_w' and 'si_h', the heads-up display
  // 'sHUD', the automatic selections' check box 20150 and maximum 20151
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;

  // ---- command 6005: the overlay, switched with a fade (10199 through the situation)
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  // Whether the overlay may be shown at the location: always, unless the application keeps it
  // to low altitudes, then only on a body's surface up to 120 km.
  static bool OverlayAllowedAt(const TLocation* location);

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
