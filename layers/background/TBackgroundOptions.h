#pragma once
// The option set of the sky background: the daylight switch, local light pollution with its
// level, the distant light-pollution switch (the sources themselves belong to the background
// handler), a stored sky switch that no drawing reads, and whether a black sky is left
// uncleared. The set's own on/off switch is off by factory default and has no menu command.
//
// Forms: the value list (keys of string list 10094: 1 daylight, 2 the sky switch, 3 local
// light pollution, 4 its level, 5 distant light pollution, 14 black sky left uncleared) and
// the stream, after the base's part: the sky switch and the black-sky flag (a byte each),
// the level (double), then the daylight, local and distant switches (fading switches).
//
// Menu commands 5002 (daylight), 5015 (local) and 5016 (distant light pollution) switch
// through undoable value lists of the situation.

#include "document/TOptions.h"
#include "platform/MacTypes.h"

class CRGBColor;
class TDataBrowser;

constexpr OSType kBackgroundOptionsClassID = 'BaOp';
constexpr SInt32 kBackgroundOptionsID = 1000;
// The options browser's container of the background rows.
constexpr SInt32 kBackgroundContainer = 1500;

// The key texts (string list 10094).
constexpr SInt16 kBackgroundKeyStrings = 10094;
enum : SInt16 {
  kDaylightKey = 1,
  kSkySwitchKey = 2,
  kLocalLightPollutionKey = 3,
  kLocalLightPollutionLevelKey = 4,
  kDistantLightPollutionKey = 5,
  kBlackSkyUnclearedKey = 14,
};

class TBackgroundOptions : public TOptions {
 public:
  static constexpr SInt32 kDaylightCommand = 5002;
  static constexpr SInt32 kLocalLightPollutionCommand = 5015;
  static constexpr SInt32 kDistantLightPollutionCommand = 5016;

  // Daylight on, light pollution off at level 0.5, the sky switch on, a black sky cleared.
  TBackgroundOptions();
  explicit TBackgroundOptions(LStream* stream);
  ~TBackgroundOptions() override;

  // Makes the class known to the option-set registrar under 'BaOp'.
  static void RegisterClass();

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // ---- commands
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  SInt32 GetLayerCommand() const override { return 0; }

  // The base copy, the two flags and the level; each switch that differs fades to the
  // other's where fading is allowed.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // The base defaults, then the set's own switch off and the defaults above, at once.
  void UseFactoryDefaults() override;

  // When it differs: daylight at once, then 13000.
  void SetDaylightImmediate(bool on);
  // The colour local light pollution adds to the sky of the situation's location: black off
  // the Earth; (5000, 3000, 1000) at level 1 with the switch fully on up to 1000 m, fading
  // linearly to black at 10000 m.
  void GetLocalLightPollutionSkyColour(TSituation* situation, CRGBColor& colour) const;
  void GetLocalLightPollutionSkyColour(bool onEarth, double elevationMetres, CRGBColor& colour) const;

  // ---- the settings dialog (1117): local light pollution (check box 21401, level slider
  // 21402, group 21407), distant light pollution (check box 21403, group 21408) with the
  // town-glow browser 21409 and its add and remove buttons 21410 and 21411.
  enum : SInt32 {
    kLocalBox = 21401,
    kLevelSlider = 21402,
    kDistantBox = 21403,
    kLocalGroup = 21407,
    kDistantGroup = 21408,
    kSourceBrowserPane = 21409,
    kAddSourceButton = 21410,
    kRemoveSourceButton = 21411,
  };
  // Opens the dialog bound to this set.
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;
  // Listens to the controls and fills the town-glow browser: its columns and one row per source.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  // The controls change the set at once; the add button opens a new source's dialog, the
  // remove button asks the selected row to remove its source.
  void ListenToMessage(const TMessage* message) override;
  TDataBrowser* GetSourceBrowser() const { return fSourceBrowser; }
  void SetSourceBrowser(TDataBrowser* browser) { fSourceBrowser = browser; }
  // The handler's list changed (14010): the source browser's rows are made again, one per
  // source in list order. A replaced list may hold a new source at a deleted one's address,
  // so no row is kept for its address. A row removing its own source has let go of it and
  // takes itself out; a source still awaiting its add dialog's OK gets its row from there.
  void RebuildSourceRows();

  // ---- fields
  TFadingBoolean fDaylight{true};
  TFadingBoolean fLocalLightPollution;
  double fLocalLightPollutionLevel = 0.5;  // 0 .. 1
  TFadingBoolean fDistantLightPollution;
  bool fSkySwitch = true;           // stored, read and copied; no drawing reads it
  bool fBlackSkyUncleared = false;  // the background layer leaves a black sky's buffer alone

 private:
  void AddSource(LView* view);
  TDataBrowser* fSourceBrowser = nullptr;  // the open settings dialog's; not owned
};
