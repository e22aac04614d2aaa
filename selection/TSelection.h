#pragma once
// TSelection: one object of the sky that can be selected, locked on, labelled and named in
// a document: a body, a star, a galaxy, a bare direction or a field of view to zoom to.
// Every kind derives from it and is deleted through the virtual destructor; the objects
// themselves (where they are, their names and magnitudes) are the kinds' business.
//
// Every selection carries the settings of a lock made on it (the zoom state, whether the
// lock animates, whether it keeps the field from rotating), a fading switch with which
// the scene draws it fading in and out, and the angular distance from the point where it
// was picked (radians).
//
// Value-list form: a selection occupies a set of keys, each the selection's prefix for its
// number (CreateLabel) followed by the field's text from string list 10107: number 0 is
// the locked object, 1 and up the selections (the hour-angle selections from 1001). The
// base writes the class identifier (field 2) and the lock settings (41 zoom state as a
// 16-bit integer, 42 animate, 43 no rotation); a kind first writes the base fields, then
// its own. CreateSelection reads the class identifier and hands the list to the reader
// that kind registered.

#include "bodies/TFadingBoolean.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "platform/MacTypes.h"

class LStr255;
class LStream;
class TCartesian;
class TPolar;
class TScene;
class TSituation;
class TValueList;

// The zoom state of a lock: 0 keeps the field of view; any other value zooms to the
// selection's best field of view.
using EZoomState = UInt8;
constexpr EZoomState kZoomStateKeep = 0;
constexpr EZoomState kZoomStateZoom = 1;

// String list of the selections' value-list keys, and its items used here.
constexpr SInt16 kSelectionKeyStrings = 10107;
constexpr SInt16 kSelectionNumberPrefix = 1;      // numbers 1 to 9999 and negative ones
constexpr SInt16 kSelectionClassField = 2;
constexpr SInt16 kLockedSelectionPrefix = 28;     // number 0
constexpr SInt16 kHighSelectionPrefix = 37;       // numbers 10000 and up
constexpr SInt16 kZoomStateField = 41;
constexpr SInt16 kAnimateField = 42;
constexpr SInt16 kNoRotationField = 43;
constexpr SInt16 kNoLockedSelectionKey = 51;

class TSelection {
 public:
  // Makes a selection of a kind from the value list's entries of the number; null when it
  // cannot.
  using Reader = TSelection* (*)(const TValueList& list, long number);

  TSelection();
  virtual ~TSelection();

  // An independent copy, owned by the caller, with the lock settings and the fade.
  virtual TSelection* Clone() const = 0;
  virtual OSType GetClassID() const = 0;
  // Whether the other stands for the same object; false for null.
  virtual bool AreEqual(const TSelection* other) const = 0;
  virtual bool IsSelectable() const { return true; }
  virtual bool CanDisplayHourAngle() const { return false; }
  virtual bool ObjectIsPlanet() const { return false; }
  // The object's name as stored (empty by default).
  virtual void GetName(LStr255& out, const TSituation* situation) const;
  // The name as the user reads it (translated, formatted); by default GetName.
  virtual void GetUserFormattedName(LStr255& out, const TSituation* situation, bool flag) const;
  // The position in space, astronomical units; false for an object without one.
  virtual bool Get3DLocation(TCartesian& out, const TSituation* situation) const;
  // The object's direction in the coordinate system (a polar of radius 1); false for an
  // object without one (the base).
  virtual bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const;
  // Adjusts the field (horizontal, vertical; radians, the present field on entry) to the one
  // that shows the object best; the base leaves it as it is.
  virtual void GetBestFieldOfView(TScene* scene, double& width, double& height) const;
  // Shows the object's name label in the colour (the sky view's name lists).
  virtual void AddSelectionToNameList(TScene* scene, const RGBColor* colour);
  // The object's magnitude; false for an object without a usable one (the base).
  virtual bool GetMagnitude(const TSituation* situation, double& magnitude) const;
  // The label that the object's layer puts in the sky view's name lists for it: the
  // layer's identifier and the label's key there (0 and 0, the base: none).
  virtual SInt32 GetLabelLayerID() const { return 0; }
  virtual UInt32 GetLabelKey(const TSituation*) const { return 0; }

  // The base fields, then a kind's own.
  virtual void WriteToValueList(TValueList* list, long number) const;

  // The key of a field of the numbered selection: the prefix of its number (0: the locked
  // object; 1 to 9999 and negative numbers: prefix 1 and the number; 10000 and up: prefix
  // 37 and the number less 10000), then the field's text.
  static LStr255& CreateLabel(SInt16 list, SInt16 field, LStr255& out, long number);
  // The selection numbered in the list, made by the reader of its class; null when the
  // class field is missing or no reader is registered for it.
  static TSelection* CreateSelection(const TValueList* list, long number);
  // Whether the list asks to unlock the view: the flag under (10107, 51), false when absent.
  static bool SetLockedToNULL(const TValueList* list);
  // Whether the candidate should replace the kept selection as the object nearest the
  // pointer, by their angular distances (radians) at the view's scale (pixels per radian):
  // the nearer when the kept one is a radian or more away; within two pixels of each other
  // the brighter (the candidate also when the kept one has no magnitude); beyond that the
  // candidate only when it is more than two pixels nearer.
  static bool IsCloserSelection(const TSelection* kept, const TSelection* candidate, const TSituation* situation,
                                double pixelsPerRadian);
  // Registers (or replaces, or with null removes) the reader of a class identifier.
  static void RegisterClass(OSType classID, Reader reader);

  // ---- stream form (the older documents' and the whole-document undo snapshots'): the
  // class identifier (32-bit), then the selection's value-list entries of number 1 as the
  // value list's text, preceded by its length in bytes (32-bit). (TSelectionStream.cpp)
  void WriteSelf(LStream* stream) const;
  // The selection of the record at the stream's marker, which moves past the whole record
  // even when no selection is made: null for a class nobody registered or a record whose
  // entries make none. A stream that ends early or text that does not parse throws.
  static TSelection* CreateSelectionFromStream(LStream* stream);

  // ---- the settings of a lock made on the selection
  EZoomState GetZoomState() const { return fZoomState; }
  void SetZoomState(EZoomState state) { fZoomState = state; }
  bool GetAnimate() const { return fAnimate; }
  void SetAnimate(bool animate) { fAnimate = animate; }
  bool GetNoRotation() const { return fNoRotation; }
  void SetNoRotation(bool noRotation) { fNoRotation = noRotation; }

  // The switch with which the selection fades in and out when drawn.
  TFadingBoolean& GetFadingBoolean() { return fFading; }
  const TFadingBoolean& GetFadingBoolean() const { return fFading; }

  // Radians from the point where the selection was picked.
  double GetAngularDistance() const { return fAngularDistance; }
  void SetAngularDistance(double radians) { fAngularDistance = radians; }

 protected:
  TSelection(const TSelection& other) = default;
  TSelection& operator=(const TSelection&) = default;
  // Reads the lock settings of the numbered entry; the readers of the kinds call it.
  void ReadBaseFromValueList(const TValueList& list, long number);

 private:
  EZoomState fZoomState = kZoomStateKeep;
  bool fAnimate = false;
  bool fNoRotation = false;
  TFadingBoolean fFading;
  double fAngularDistance = 0.0;
};
