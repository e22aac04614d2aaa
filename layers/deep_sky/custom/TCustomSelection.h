#pragma once
// A deep-sky object (or any object of a custom catalogue) as a selection: a copy of its
// 36-byte record (TCustomObject), so that it outlives the chunk it came from, with the data
// interface and handler of its catalogue (class 'USe3', selection kind 2006).
//
// Stream form (after the selection's common fields): the layer identifier again (i32), then
// the record as stored. Value-list form: the base entries, then the record's fields under
// string list 10107 items 4 to 13. A stored selection whose layer names no custom catalogue
// of this run (the file was removed) cannot be made: the constructor throws 'asrt', and the
// readers the registrar calls drop it, having read all of its bytes.
//
// The object's web address is a column of its text, kept as text and opened only through
// the scene host, which decides what may be opened.

#include "foundation/strings/LString.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "selection/TSelection.h"

class TCustomDI;
class TCustomLH;

class TCustomSelection : public TSelection {
 public:
  static constexpr OSType kClassID = 'USe3';
  static constexpr SInt16 kSelectionKind = 2006;
  static constexpr ExceptionCode kNoCatalogueErr = 'asrt';
  // String list 10107: the record's value-list keys.
  enum : SInt16 {
    kPositionKey = 4,
    kTextOffsetKey = 5,
    kCatalogNumberKey = 6,
    kPrimarySizeKey = 7,
    kSecondarySizeKey = 8,
    kPositionAngleKey = 9,
    kCatalogIndexKey = 10,
    kTypeIndexKey = 11,
    kMagnitudeKey = 12,
    kLayerKey = 13,
  };
  // The smallest best field of view: 5 arcminutes.
  static constexpr double kSmallestFieldOfView = 0.001454441043328608;  // radians

  // Made by the data interface: the record of layer `layerID` drawn at `drawingOrder`.
  TCustomSelection(TCustomDI* data, TCustomObject const& object, SInt32 layerID, SInt32 drawingOrder);
  // A stored record of layer `layerID`: throws kNoCatalogueErr when the application's
  // registry has no custom catalogue under that identifier.
  TCustomSelection(TCustomObject const& object, SInt32 layerID);
  ~TCustomSelection() override;

  // Registers the stream and value-list readers of 'USe3'.
  static void RegisterClass();
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  TSelection* Clone() const override { return new TCustomSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  virtual void GetCustomObject(TCustomObject& out) const { out = fObject; }

  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation* situation) const override;
  // The catalogue layer's own label of the object, which the selection's label replaces.
  SInt32 GetLabelLayerID() const override { return fLayerID; }
  UInt32 GetLabelKey(const TSituation* situation) const override;
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  using TSelection::GetMagnitude;
  double GetAngularSize(TSituation* situation) override;
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;

  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetUserFormattedName(LStr255& out, const TSituation* situation, bool flag) const override;
  void GetCatalogName(LStr255& out) const override;
  void GetCatalogNameForDisplay(LStr255& out) const override;
  void GetDatabaseName(LStr255& out) override;
  void GetObjectType(LStr255& out) override;
  ObjectType GetObjectTypeID() const override;
  bool GetCustomURL(LStr255& out) override;
  // The object's own web address when it has one (through the scene host's decision and
  // opener), else the sky-info link of every selection.
  void ShowOnlineInfo(TScene* scene) override;

  void GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length, bool longForm) override;
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;

  TCustomObject const& GetObject() const { return fObject; }
  TCustomDI* GetDataInterface() const { return fData; }

 private:
  TCustomSelection(const TCustomSelection& other);
  // The handler registered under the layer identifier, when it is a custom catalogue's.
  void FindHandler();
  void CacheCustomURL();
  // Column `column` (0 to 7) of the object's text; empty when it has none.
  LStr255 GetColumn(long column) const;

  TCustomObject fObject;
  TCustomDI* fData = nullptr;    // not owned
  TCustomLH* fHandler = nullptr;  // not owned
  bool fHasURL = false;
  LStr255 fURL;
};
