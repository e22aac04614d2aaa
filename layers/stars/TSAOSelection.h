#pragma once
// The selection of a star of the SAO catalogue: its 36-byte record and its auxiliary name
// record. No catalogue of this program makes SAO selections; they are read back from the
// documents and value lists that hold them (class 'SSel').
//
// Stream form (after the selection's common fields): the 36 record bytes, then for
// documents of version 6 and later the auxiliary text as a Pascal string (version 5 and
// older: a 65-byte block, which is not read). Value-list form: the base entries, the
// record's fields and the auxiliary text as data text under (10107, 16).

#include "foundation/strings/LString.h"
#include "layers/stars/TSAOStar.h"
#include "layers/stars/TStarSelection.h"

class TSAOSelection : public TStarSelection {
 public:
  static constexpr OSType kClassID = 'SSel';

  TSAOSelection(TSAOStar const& record, LStr255 const& auxText);

  // Registers the stream and value-list readers of 'SSel'.
  static void RegisterClass();
  // The readers: null for a record that is not whole or whose position is no direction; a
  // stream of a document of version 5 or older throws 'asrt'.
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  TSelection* Clone() const override { return new TSAOSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  // Another SAO star with the same magnitude, spectral code and SAO number.
  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation* situation) const override;
  ObjectType GetObjectTypeID() const override { return 'Sxxx'; }
  void GetDatabaseName(LStr255& out) override;

  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetUserFormattedName(LStr255& out, const TSituation* situation, bool spellOut) const override;
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const override;
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  using TSelection::GetMagnitude;

  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;
  void GetAtomDescriptor(UInt32 id, TSituation* situation, LStr255& text, TInfoAtom* atom, bool flag) override;

  TSAOStar const& GetRecord() const { return fRecord; }
  LStr255 const& GetAuxText() const { return fAuxText; }

 private:
  TSAOSelection(const TSAOSelection& other) = default;

  TSAOStar fRecord;
  LStr255 fAuxText;
};
