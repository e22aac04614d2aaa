#pragma once
// The option set of the on-screen information: which lines the info layer writes (location,
// local, sidereal and universal time, Julian date, distances, the gaze in both frames, the
// field of view, the limiting magnitude), the corner they stand in, the axis indicator, the
// little horizon picture, a free text (the blurb) and where the dome form puts its copies.
// The label font and colour of the base set style the lines.
//
// Forms: the value list (keys of string list 10102 after the label keys; the blurb in pieces
// of 80 bytes under item 29 followed by the piece number) and the stream after the label
// part (version 29 adds the scrolling switch, the blurb, the distances and the dome values).
//
// The blurb is text the user types; it travels in documents. It never holds more than 9999
// bytes; its line breaks are carriage returns.

#include <memory>

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

class TInfoLH;

constexpr OSType kInfoOptionsClassID = 'InOp';
constexpr SInt32 kInfoOptionsID = 60000;
// The options-browser category of the info rows.
constexpr SInt32 kInfoOptionsCategory = 1000;

// The key texts (string list 10102).
constexpr SInt16 kInfoKeyStrings = 10102;
enum : SInt16 {
  kInfoShowLocalTimeKey = 1,
  kInfoShowUniversalTimeKey = 2,
  kInfoShowSiderealTimeKey = 3,
  kInfoShowJulianDateKey = 4,
  kInfoShowAltAzKey = 5,
  kInfoShowLocationKey = 6,
  kInfoShowCompassKey = 7,
  kInfoShowRADecKey = 8,
  kInfoShowFieldOfViewKey = 9,
  kInfoShowAxisIndicatorKey = 10,
  kInfoShowLimitingMagnitudeKey = 11,
  kInfoCornerKey = 12,
  kInfoShowLocationAltitudeKey = 13,
  kInfoCentreAltAzKey = 14,
  kInfoShowOnlyWhileScrollingKey = 27,
  kInfoShowBlurbKey = 28,
  kInfoBlurbKey = 29,
  kInfoSpareFlagKey = 30,
  kInfoShowDistancesKey = 31,
  kInfoDomeStartAzimuthKey = 34,
  kInfoDomeCopiesKey = 35,
  kInfoDomeAltitudeKey = 36,
};

// Corners of the info text.
enum : SInt16 { kInfoTopLeft = 0, kInfoTopRight = 1, kInfoBottomLeft = 2, kInfoBottomRight = 3 };

class TInfoOptions : public TLabelOptions {
 public:
  // The blurb's buffer: at most kBlurbBufferSize - 1 bytes of text and a terminating zero.
  static constexpr long kBlurbBufferSize = 10000;
  // The value list holds the blurb in pieces of this many bytes.
  static constexpr long kBlurbPieceSize = 80;
  static constexpr SInt32 kLayerCommand = 6000;
  // The first stream version with the scrolling switch, the blurb and the dome values.
  static constexpr long kBlurbStreamVersion = 29;

  TInfoOptions();
  explicit TInfoOptions(LStream* stream);
  ~TInfoOptions() override;

  // Makes the class known to the option-set registrar under 'InOp'.
  static void RegisterClass();

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // ---- commands
  SInt16 GetSettingsDialogID() override;
  SInt32 GetLayerCommand() const override { return kLayerCommand; }
  void GetName(LStr255& outName) const override;

  // The label part; from another info set every field, and its blurb when it has one.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // Layer on, lines only while scrolling, the gaze line (not in the Tessary edition), 12-point
  // Verdana in the edition's display colour, top right, one dome copy; then the edition's
  // own adjustment.
  void UseFactoryDefaults() override;

  // ---- the settings dialog: the panes change the fields at once, without undo, and the
  // scene of the situation the dialog was opened for redraws. The label controls sit in
  // pane 20912.
  enum : SInt32 {
    kOnlyWhileScrollingPane = 20920,
    kLocationPane = 20921,         // enables 20924 while on
    kCompassPane = 20922,
    kAxisIndicatorPane = 20923,
    kLocationAltitudePane = 20924,
    kSparePane = 20925,
    kDistancesPane = 20926,
    kJulianDatePane = 20927,
    kLocalTimePane = 20928,
    kSiderealTimePane = 20929,
    kUniversalTimePane = 20930,
    kLimitingMagnitudePane = 20931,
    kAltAzPane = 20932,
    kRADecPane = 20933,
    kFieldOfViewPane = 20934,
    kTopLeftPane = 20935,          // the four corners' radio buttons
    kTopRightPane = 20936,
    kBottomLeftPane = 20937,
    kBottomRightPane = 20938,
    kShowBlurbPane = 20939,
    kBlurbPane = 20940,            // text field
    kDomeStartAzimuthPane = 20941, // dial, radians
    kDomeCopiesPane = 20942,       // popup: the item is the number of copies
    kDomeAltitudePane = 20943,     // slider, degrees
  };
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  // ---- the blurb
  const char* GetBlurb() const { return fBlurb.get(); }  // null when there is none
  // Replaces the text (cut to 9999 bytes); null or empty frees it.
  void SetBlurb(const char* text);

  // ---- fields
  bool fShowOnlyWhileScrolling = true;
  bool fShowLocation = false;
  bool fShowCompass = false;
  bool fShowLocationAltitude = false;
  bool fShowJulianDate = false;
  bool fShowLocalTime = false;
  bool fShowSiderealTime = false;
  bool fShowLimitingMagnitude = false;
  bool fShowUniversalTime = false;
  bool fShowAltAz = true;
  bool fShowRADec = false;
  bool fShowFieldOfView = false;
  SInt16 fCorner = kInfoTopRight;
  bool fShowAxisIndicator = false;
  bool fCentreAltAz = false;
  bool fSpareFlag = false;  // stored, copied and edited; nothing draws from it
  bool fShowDistances = false;
  bool fShowBlurb = false;
  double fDomeStartAzimuth = 3.141592653589793;  // radians
  SInt16 fDomeCopies = 1;
  double fDomeAltitude = 30.0;  // degrees

 private:
  void ReadBlurbFromValueList(TValueList* list);
  void WriteBlurbToValueList(TValueList* list);
  // The buffer, made when there is none.
  char* BlurbBuffer();

  // The blurb is the name of the document it was read from, not a text of the user's: only
  // the scrap set, on its way to a file or a render machine, takes it from this one.
  bool fBlurbNamesDocument = false;
  std::unique_ptr<char[]> fBlurb;  // kBlurbBufferSize bytes, zero-terminated; null without
};
