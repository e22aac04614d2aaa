#pragma once
// The selection of one USNO star: a copy of its 16-byte memory record (class 'NSel').
//
// Stream form (after the selection's common fields): the 16 record bytes (three floats
// and the packed word, big-endian). Value-list form: the base entries, the direction under
// (10107, 4) and the packed word under (10107, 25).

#include "layers/stars/TStarSelection.h"
#include "layers/stars/TUSNOStar.h"

class TUSNOSelection : public TStarSelection {
 public:
  static constexpr OSType kClassID = 'NSel';
  static constexpr short kClassNameStrings = 10048;

  explicit TUSNOSelection(TUSNOStar const& record);

  static void RegisterClass();
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  TSelection* Clone() const override { return new TUSNOSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  // Another USNO star with the same three components and packed word.
  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation*) const override { return fRecord.GetKey(); }
  ObjectType GetObjectTypeID() const override { return 'Sxxx'; }
  void GetDatabaseName(LStr255& out) override;

  void GetName(LStr255& out, const TSituation* situation) const override;
  // The name from the position ("USNO J...").
  void GetCatalogName(LStr255& out) const override;
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  // Magnitudes; 22.0 for a star without one.
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  using TSelection::GetMagnitude;

  // The star rows, then the object class (2700).
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;

  TUSNOStar const& GetRecord() const { return fRecord; }

 private:
  TUSNOSelection(const TUSNOSelection& other) = default;

  TUSNOStar fRecord;
};
