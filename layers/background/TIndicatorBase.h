#pragma once
// TIndicatorBase: a field-of-view indicator, the mark on the sky of what an instrument would
// show: a circle, a rectangle, the reticle of a Telrad or of a Rigel QuikFinder, or the field
// of one of the observer's eyepieces, cameras, finders or binoculars. Indicators are
// selections of the indicator layer (identifier 59000); they never equal another selection
// and share no key with one.
//
// Two families derive from it: user indicators (TUserIndicator), made and edited by the
// user and stored in documents, the indicator file and value lists; and equipment
// indicators (TEquipmentIndicator), rebuilt from the user's equipment lists, of which only
// the shown state is remembered (by key).
//
// Angles are radians; window points are the scene's window pixels (FPoint: vertical, then
// horizontal). Drawing (the per-class DrawIndicator and the static routines that the scene
// also uses for the indicators plug-ins hand it) is in TIndicatorBaseDrawing.cpp.
//
// Forms: the stream form writes the selection part, then the shown flag; the value-list
// form the selection keys, then the shown flag under string list 10159 item 12. The kinds
// append their own fields.

#include "foundation/geometry/FPoint.h"
#include "selection/TSelection.h"

class TOpenGLColour;
class TProjector;
struct EventRecord;

// The indicator layer's identifier and drawing order, and the object kind every indicator
// made in code starts its selection part with.
constexpr SInt32 kTelradLayerID = 59000;
constexpr SInt32 kTelradDrawingOrder = 40000;
constexpr SInt16 kIndicatorObjectKind = 32767;

// Messages of the indicator layer (value 0).
constexpr SInt32 msg_IndicatorListsChanged = 4553;
constexpr SInt32 msg_IndicatorRedraw = 4554;
constexpr SInt32 msg_IndicatorSettingsChanged = 4557;

// String list of the indicators' value-list key texts, and its items.
constexpr SInt16 kIndicatorKeyStrings = 10159;
enum : SInt16 {
  kIndicatorCentredKey = 2,
  kIndicatorHorizontalOffsetKey = 3,
  kIndicatorVerticalOffsetKey = 4,
  kIndicatorSkyPositionKey = 5,
  kIndicatorDiameterKey = 6,
  kIndicatorWidthKey = 7,
  kIndicatorHeightKey = 8,
  kIndicatorAlignedKey = 9,
  kIndicatorRollAngleKey = 10,
  kIndicatorSystemKey = 11,
  kIndicatorShownKey = 12,
  kIndicatorCountKey = 13,
  kIndicatorColourKey = 14,
  kIndicatorNameKey = 20,
  kEquipmentKeyPrefixKey = 22,
  kEquipmentKeyCountKey = 23,
};
// Texts of the indicators: default name (1), kind names (2 to 5), the combined sky label of
// an eyepiece or camera ("@1" telescope, "@2" device; 11), the rotation label (23).
constexpr SInt16 kIndicatorTextStrings = 10173;
// The camera field text ("@1" width, "@2" height): string list 10280 item 33.
constexpr SInt16 kIndicatorFieldStrings = 10280;
constexpr SInt16 kCameraFieldItem = 33;

// The kinds of the detail record handed to plug-ins.
enum : SInt16 {
  kIndicatorDetailUser = 0,
  kIndicatorDetailRectangle = 1,
  kIndicatorDetailQuikFinder = 2,
  kIndicatorDetailCircle = 3,
  kIndicatorDetailTelrad = 4,
  kIndicatorDetailCamera = 5,
  kIndicatorDetailEyepiece = 6,
  kIndicatorDetailBinoculars = 7,
  kIndicatorDetailTelradFinder = 8,
  kIndicatorDetailQuikFinderFinder = 9,
  kIndicatorDetailOtherFinder = 10,
};

class TIndicatorBase : public TSelection {
 public:
  ~TIndicatorBase() override;

  OSType GetClassID() const override { return 'IndB'; }
  // Never equal to any selection; every indicator's key is -1.
  bool AreEqual(const TSelection*) const override { return false; }
  UInt32 GetKey(const TSituation*) const override { return UInt32(-1); }
  bool CanDisplayHourAngle() const override { return false; }

  // The direction of the view centre (J2000 equatorial), mapped back through the scene of
  // the situation; false without one.
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  // The window point of the indicator and whether it is on screen: the centre of the
  // scene's extent, always on screen, here.
  virtual bool GetWindowLocation(TScene* scene, FPoint& out) const;

  // Copies the indicator fields (not the selection part) of another indicator of the same
  // class.
  virtual void CopyIndicatorSettings(const TIndicatorBase* other);
  // Sets the cursor over a hotspot; false (no hotspot) by default.
  virtual bool AdjustMouseSelf(TScene*, const EventRecord&) { return false; }
  virtual bool PointIsWithinRotatorHotspot(TScene*, Point) { return false; }
  // Draws a circle of the first field angle, not dashed.
  virtual void DrawIndicator(TScene* scene);
  // The label drawn beside the indicator (a Pascal string of at most 255 bytes).
  virtual void GetIndicatorNameInSky(unsigned char* out, TSituation* situation) const;
  // The field of the panel rows: the first field angle as an angle text.
  virtual void GetFOVString(LStr255& out) const;
  // Width and height of the field, radians.
  virtual void GetFOV(double& width, double& height) const = 0;
  virtual void GetIndicatorColour(RGBColor& out) const = 0;
  // The record handed to plug-ins: kind, name, width, height, angle (radians), second name,
  // shown flag.
  virtual void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                          LStr255& secondName, unsigned char& shown) const;

  void WriteToValueList(TValueList* list, long number) const override;
  void WriteSelf(LStream* stream) const override;

  bool IsShown() const { return fShown != 0; }
  void SetShown(bool shown) { fShown = shown ? 1 : 0; }

  // ---- drawing routines, for the indicators and for those plug-ins hand the scene; each
  // first asks whether its figure can meet the scene and draws nothing otherwise
  // (TIndicatorBaseDrawing.cpp). Diameters, widths, heights and roll angles in radians.
  static void DrawCrosshairs(TScene* scene, FPoint centre, const LStr255& label, const TOpenGLColour& colour);
  static void DrawCircleIndicator(TScene* scene, FPoint centre, double diameter, const LStr255& label,
                                  const TOpenGLColour& colour, unsigned char dashed);
  static void DrawRectangleIndicator(TScene* scene, FPoint centre, double width, double height,
                                     unsigned char alignedWithEquator, double rollAngle, const LStr255& label,
                                     const TOpenGLColour& colour);
  static void DrawRigelQuickfinder(TScene* scene, FPoint centre, const LStr255& label, const TOpenGLColour& colour);
  static void DrawTelradIndicator(TScene* scene, FPoint centre, const LStr255& label, const TOpenGLColour& colour);

  // The scene's main projector (null without one) and its pixels per radian (0 without).
  static TProjector* GetProjector(TScene* scene);
  static double GetPixelsPerRadian(TScene* scene);
  // The centre of the scene's extent, window pixels.
  static FPoint GetExtentCentre(TScene* scene);

  // Registers the readers of the user kinds ('InCi', 'InRe', 'InTe', 'InRi') with the
  // selections; may be called again.
  static void RegisterClasses();

 protected:
  TIndicatorBase();
  TIndicatorBase(const TIndicatorBase& other);
  // The colour an indicator is drawn in: black while the scene prints, inverted over a
  // white sky.
  TOpenGLColour GetDrawingColour(TScene* scene) const;
  // Reads the shown flag of the numbered entry.
  void ReadIndicatorFromValueList(const TValueList& list, long number);

  UInt8 fShown = 0;
};
