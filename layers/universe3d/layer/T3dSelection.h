#pragma once
// One galaxy of the 3D catalogue as a selection (class 'tSel', selection kind 2006): a copy
// of its 52-byte record, so that it stays valid while chunks change, with the handler of the
// layer it came from. It gives the galaxy's names, magnitude, distance and position as seen
// from the situation's viewer, its info rows, a contextual menu that goes there, and it moves
// the viewer in front of the galaxy.
//
// Positions handed out are heliocentric J2000 equatorial astronomical units (the location's
// frame); distances are metres.
//
// Stream form: the selection's common fields, the layer id, then the record as the cache
// stores it (big-endian). Value-list form: the common fields, then the galaxy's catalogue
// name under string list 10107 item 31. A stored record or name that names no galaxy of the
// catalogue loaded in this run makes no selection.

#include "foundation/geometry/TCartesian.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "selection/TSelection.h"

class T3dLayer;
class T3dLayerHandler;

class T3dSelection : public TSelection {
 public:
  static constexpr OSType kClassID = 'tSel';
  static constexpr SInt16 kSelectionKind = 2006;
  static constexpr SInt32 kLowestDrawingOrder = 9500;
  static constexpr double kNoSituationMagnitude = -9999.0;
  static constexpr double kMetresPerAU = 149597870660.0;
  static constexpr double kMetresPerParsec = 30856775807270016.0;
  static constexpr ExceptionCode kNoHandlerErr = 'asrt';

  // The galaxy of layer `layerID`; throws kNoHandlerErr when the application has no 3D
  // handler under that id.
  T3dSelection(const T3dObject& galaxy, SInt32 layerID, SInt32 drawingOrder);
  ~T3dSelection() override;

  // Registers the stream and value-list readers of 'tSel'.
  static void RegisterClass();
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);
  // The catalogue's own record equal to the stored one, or null: a record from outside is
  // used only when the catalogue holds it.
  static const T3dObject* FindInCatalogue(const T3dObject& stored);

  TSelection* Clone() const override { return new T3dSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation* situation) const override;
  // The 3D layer's own label of the galaxy, which the selection's label replaces: keyed by
  // the name the layer writes.
  SInt32 GetLabelLayerID() const override { return fLayerID; }
  UInt32 GetLabelKey(const TSituation* situation) const override;
  void GetCatalogName(LStr255& out) const override;
  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetUserFormattedName(LStr255& out, const TSituation* situation, bool flag) const override;
  ObjectType GetObjectTypeID() const override;

  // −9999 (and false) without a situation.
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  using TSelection::GetMagnitude;
  double GetDistance(TSituation* situation) const override;  // metres
  double GetAngularSize(TSituation* situation) override;     // radians, 0 to pi/2
  bool Get3DLocation(TCartesian& out, const TSituation* situation) const override;
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  // The galaxy minus the observer, heliocentric J2000 astronomical units.
  virtual bool Get3DLocationFromViewer(TCartesian& out, const TSituation* situation) const;
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;
  // 120,000 light-years times the size scale, in metres: far enough out to see the galaxy
  // among its neighbours.
  bool GetBestViewingElevation(TSituation* situation, double& elevation) override;

  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom, bool formatted) override;

  void BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                            unsigned char flag) override;
  bool DoContextualPopup(TScene* scene, long command) override;
  // Moves the viewer in front of the galaxy (diameter x 0.6 x size scale before its
  // centre on the line from the Sun), turning about it, undoably.
  void DoGoThere(TScene* scene) override;

  const T3dObject& GetGalaxy() const { return fGalaxy; }
  T3dLayerHandler* GetHandler() const { return fHandler; }
  // The catalogue number of the galaxy's names record (0 without one).
  double GetCatalogueNumber() const;

 protected:
  T3dSelection(const T3dSelection& other) = default;

 private:
  T3dLayer* LayerOf(const TSituation* situation) const;
  double SizeScale(const TSituation* situation) const;

  T3dLayerHandler* fHandler = nullptr;  // not owned
  T3dObject fGalaxy{};
};
