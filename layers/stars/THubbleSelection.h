#pragma once
// The selection of one guide star: a copy of its 16-byte record (THubbleStar), so that it
// lives on without the catalogue file (class 'HSel').
//
// Stream form (after the selection's common fields): the 16 record bytes. Value-list form:
// the selection's base entries, the integer direction under (10107, 4) and the packed word
// under (10107, 25). A stream or list that does not hold a whole record, or whose position
// is no direction, makes no selection.

#include <array>

#include "layers/stars/THubbleStar.h"
#include "layers/stars/TStarSelection.h"

class THubbleSelection : public TStarSelection {
 public:
  static constexpr OSType kClassID = 'HSel';
  static constexpr SInt16 kClassNameStrings = 10048;  // item = object class + 1

  explicit THubbleSelection(THubbleStar const& record);

  // Registers the stream and value-list readers of 'HSel'.
  static void RegisterClass();
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);
  // The record's value-list entries, and reading them back (false when one is missing).
  static void WriteToValueListHubble(THubbleStar const& record, TValueList* list, long number);
  static bool ReadFromValueListHubble(THubbleStar& record, TValueList const& list, long number);

  TSelection* Clone() const override { return new THubbleSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  // Another guide star with the same four record words.
  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation* situation) const override;
  // Stars 'Sxxx', galaxies 'Gxxx', classes 3 and 5 'Xxxx', anything else 'xxxx'.
  ObjectType GetObjectTypeID() const override;
  void GetDatabaseName(LStr255& out) override;

  void GetName(LStr255& out, const TSituation* situation) const override;
  // The guide-star name, "GSC region-number".
  void GetCatalogName(LStr255& out) const override;
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  using TSelection::GetMagnitude;

  // The star rows, then the star number (170) and the object class (2700).
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;

  THubbleStar const& GetRecord() const { return THubbleStar::At(fRecord.data()); }

 private:
  THubbleSelection(const THubbleSelection& other) = default;

  std::array<unsigned char, THubbleStar::kLength> fRecord{};
};
