#pragma once
// The option set shared by the five coordinate guides (local, equatorial, ecliptic, galactic,
// supergalactic): what a guide layer draws (grid, equator, prime meridian, poles and the
// three-dimensional guides, each a fading switch), the colours of its lines, the grid's
// density, how the lines are labelled, how the three-dimensional guides look and where they
// are centred, and the line width. A label option set, so it also carries the label switch,
// font and colours.
//
// Forms: the value list (keys of string list 10101 after the set's name, guarded by the key
// of string list 10091 item 3 in lists of version 2 and above) and the stream (197 bytes after
// the label part, big-endian). Only the five per-system subclasses are ever made.

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

class TScene;

// The key texts of the guide options (string list 10101).
constexpr SInt16 kGuideKeyStrings = 10101;
enum : SInt16 {
  kGuideGridKey = 1,
  kGuideEquatorKey = 2,
  kGuideMeridianKey = 3,
  kGuidePolesKey = 4,
  kGuideGridResolutionKey = 5,
  kGuideGridColourKey = 6,
  kGuideLineColourKey = 7,
  kGuide3DGuidesKey = 8,
  kGuideDraw3DCoordSystemKey = 9,
  kGuideDrawPlaneKey = 10,
  kGuidePlaneColourKey = 11,
  kGuidePlaneColourOnWhiteKey = 12,
  kGuideXAxisColourKey = 13,
  kGuideYAxisColourKey = 14,
  kGuideZAxisColourKey = 15,
  kGuideXAxisChartColourKey = 16,
  kGuideYAxisChartColourKey = 17,
  kGuideZAxisChartColourKey = 18,
  kGuideDraw3DSelectionsKey = 19,
  kGuide3DLabelsInNameListsKey = 22,
  kGuideLongitudeLabelTypeKey = 23,
  kGuideLatitudeLabelTypeKey = 24,
  kGuideMeridianLabelTypeKey = 25,
  kGuideEquatorLabelTypeKey = 26,
  kGuideEquinoxesKey = 27,
  kGuideSolsticesKey = 28,
  kGuideGridColourOnWhiteKey = 29,
  kGuideLineColourOnWhiteKey = 30,
  kGuide3DGuideCentreKey = 31,
  kGuideIconic3DGuidesKey = 32,
  kGuideLineWidthKey = 34,
  kGuidePrecessionCircleKey = 35,
  kGuideLabelEquatorAndMeridianKey = 36,
  kGuidePrecessionColourKey = 37,
  kGuideCircumpolarBoundaryKey = 38,
  kGuideCircumpolarColourKey = 39,
  kGuideEquinoxHourAngleKey = 40,
};

// Every guide option set sits in this browser group.
constexpr SInt32 kGuideOptionsGroup = 1000;
// Undo and redo texts of a guide switch (string lists 11000 and 11001).
constexpr SInt16 kGuideSwitchUndoItem = 56;

// The commands every guide answers: each turns its part off and lets the next guide see the
// command too.
enum : SInt32 {
  kGuidesGridOffCommand = 5070,
  kGuides3DOffCommand = 5071,
  kGuidesEquatorOffCommand = 5072,
  kGuidesMeridianOffCommand = 5073,
  kGuidesPolesOffCommand = 5074,
};

// The toggle and settings commands of one guide.
struct TGuideCommands {
  SInt32 fEquator, fMeridian, fGrid, fPoles, f3DGuides, fSettings;
};

class TGuideOptionsBase : public TLabelOptions {
 public:
  // The panes of the settings dialog. In the guide's own section view (fGuidePaneID):
  enum : SInt32 {
    kPolesPane = 20101,
    kEquatorPane = 20102,
    kMeridianPane = 20103,
    kLineColourPane = 20104,
    kLineColourOnWhitePane = 20105,
    kGridPane = 20106,
    kGridDensityPane = 20107,  // popup: 1 triple, 2 as listed, 3 halve
    kGridColourPane = 20108,
    kGridColourOnWhitePane = 20109,
    k3DGuidesPane = 20110,
    kIconicPane = 20111,       // the small iconic figure
    kFull3DPane = 20112,       // axes and plane (not iconic)
    kAxesOnlyPane = 20113,
    kPlaneOnlyPane = 20114,
    kBothPane = 20115,
    kPlaneColourPane = 20116,
    kPlaneColourOnWhitePane = 20117,
    kSelectionsPane = 20118,
    kLabelLinesPane = 20119,
    k3DSettingsPane = 20152,   // enabled while the 3D guides are on
    kFull3DGuidesView = 'LVie',  // enabled while the 3D guides are not iconic
  };
  // In the whole dialog: the grid choice (its value picks the one guide whose grid shows)
  // and the line-width slider (linked only when the guide's section is there).
  enum : SInt32 { kGridChoicePane = 20120, kLineWidthPane = 20153 };

  explicit TGuideOptionsBase(SInt32 group);
  TGuideOptionsBase(LStream* stream, SInt32 group);
  ~TGuideOptionsBase() override;

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // Takes another guide set's settings: the five switches fade where their values differ;
  // the identity of the class (pane and grid choice) stays. Broadcasts 13000.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;

  // Grid, equator, meridian or 3D guides shown (the poles alone do not count).
  bool GetShouldDrawLayer() const override;
  // Switching a guide on or off from the option-set machinery switches its grid, at once.
  void SetLayerOnImmediate(bool on) override;
  // The names of the parts switched on, separated by string list 10014 item 20.
  void GetOptionExtrasString(LStr255& outText) const override;

  // ---- the drawing questions the guide layers ask every frame
  virtual bool WillDrawPoles();
  // The three-dimensional guides' switch: while one guide's is on, the situation keeps the
  // objects it collects near the guide centre for the guide to mark.
  bool CollectsAutoSelections() const override { return f3DGuides.GetBoolean(); }
  virtual bool GetDrawCircumpolarRegionBoundary() const { return false; }
  virtual bool GetDrawTelescopeSlewLimits() const { return false; }
  virtual bool GetDrawSelectionsHourAngles(TScene*) { return false; }

  // The generic settings and label commands of TOptions do not apply to the guides.
  SInt32 GetSettingsCommand() const override { return 0; }
  SInt32 GetLabelCommand() const override { return 0; }
  SInt32 GetLayerCommand() const override { return 0; }

  // ---- the settings dialog: panes change the fields at once, without undo or 13000, and
  // the scene of the situation the dialog was opened for redraws.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  // Opens the dialog and binds every guide of the situation to it (this one at least).
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  static bool Shown(const TFadingBoolean& s) { return s.GetBoolean() || s.GetFadeLevel() > 0.0; }

  // ---- fields
  SInt32 fGuidePaneID = -1;
  SInt32 fGridChoiceValue = -1;
  UInt8 fGridResolution = 4;  // a GridResolution: 0, 1, 4 as listed; 2, 3, 6 triple; 5, 7 halve
  RGBColor fGridColour{0, 0, 0};
  RGBColor fLineColour{0, 0, 0};
  RGBColor fGridColourOnWhite{0, 0, 0};
  RGBColor fLineColourOnWhite{0, 0, 0};
  bool fIconic3DGuides = false;
  RGBColor fPlaneColour{0, 0, 0};
  RGBColor fPlaneColourOnWhite{0, 0, 0};
  RGBColor fXAxisColour{0, 0, 0};
  RGBColor fYAxisColour{0, 0, 0};
  RGBColor fZAxisColour{0, 0, 0};
  RGBColor fXAxisChartColour{0, 0, 0};
  RGBColor fYAxisChartColour{0, 0, 0};
  RGBColor fZAxisChartColour{0, 0, 0};
  bool f3DLabelsInNameLists = true;
  bool fDraw3DSelections = true;
  UInt8 f3DGuideCentre = 0;  // 0 default, 1 Sun, 2 Earth, 3 galactic centre, 4 selection, 5 rotation centre
  bool fDraw3DCoordSystem = true;
  bool fDrawPlaneOfGuide = true;
  bool fLabelEquatorAndMeridian = true;
  SInt32 fLongitudeLabelType = 4;
  SInt32 fLatitudeLabelType = 3;
  SInt32 fMeridianLabelType = 0;
  SInt32 fEquatorLabelType = 0;
  TFadingBoolean fGrid;
  TFadingBoolean fEquator;
  TFadingBoolean fPoles;
  TFadingBoolean f3DGuides;
  TFadingBoolean fMeridian;
  double fLineWidth = 1.0;  // pixels

 protected:
  // The common part of the subclasses' factory defaults: the five switches off, the given
  // colours, the label settings; each step broadcasts 13000 as the switches change.
  struct Defaults {
    RGBColor grid, line, gridOnWhite, lineOnWhite, plane, planeOnWhite;
    bool iconic;
    UInt8 centre;
    SInt32 longitudeType, latitudeType, meridianType, equatorType;
  };
  void ApplyGuideDefaults(const Defaults& d);
  // The toggles, settings and off commands of a guide, for FindCommandStatus and ObeyCommand.
  // True when the command was one of them (FindGuideCommandStatus) or was handled.
  bool FindGuideCommandStatus(const TGuideCommands& commands, SInt32 command, Boolean& outEnabled,
                              Boolean& outUsesMark, UInt16& outMark);
  // Returns whether the command was one of this guide's; outHandled tells the caller what
  // ObeyCommand answers.
  bool ObeyGuideCommand(const TGuideCommands& commands, TSituation* situation, SInt32 command, bool& outHandled);
  // A toggle of one switch through an undoable value list.
  void Toggle(TSituation* situation, SInt16 key, bool currentValue);


 private:
  void EnforcePlaneOrAxes();
};
