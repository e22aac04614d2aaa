#pragma once
// A known planet of another star: the selection of its host (a Hipparcos/Tycho star) with
// the planet's name and six values from the planet list (class 'ExSo', object type 'SxEV').
// Position, magnitude, key and descriptions are the host's.
//
// The six values are, in column order: mass (Jupiter masses), semi-major axis (AU), orbital
// period (days), eccentricity, radius (Jupiter radii), inclination (degrees). -99 marks an
// absent value, not-a-number one that did not read.
//
// Stored by its host: the host star's stream or value-list form, then the host's catalogue
// name (a Pascal string, or the value under (10107, 31)). Read back, the planet takes its
// name and values from the present planet list: the first planet of that host.

#include <array>
#include <memory>

#include "foundation/strings/LString.h"
#include "layers/stars/THTSelection.h"

class TExtraSolarPlanetSelection : public THTSelection {
 public:
  static constexpr OSType kClassID = 'ExSo';
  static constexpr ObjectType kObjectType = 'SxEV';
  static constexpr float kAbsent = -99.0f;
  static constexpr int kValues = 6;
  // Columns are read only from lines longer than this (bytes).
  static constexpr long kShortestLine = 19;
  static constexpr SInt16 kNameField = 31;  // of the selection keys (10107)
  static constexpr short kTexts = 10268;

  // The host's selection and the planet's line of the list (tab-delimited: host, name, the
  // six values).
  TExtraSolarPlanetSelection(THTSelection const& host, LStr255 const& line);
  TExtraSolarPlanetSelection(const TExtraSolarPlanetSelection& other);
  ~TExtraSolarPlanetSelection() override;

  static void RegisterClass();
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  TSelection* Clone() const override { return new TExtraSolarPlanetSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  ObjectType GetObjectTypeID() const override { return kObjectType; }
  // The same planet: the same host and the same name (a host may have several planets).
  bool AreEqual(const TSelection* other) const override;
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;
  // The planet's name; the host's formatted name for a planet without one.
  void GetUserFormattedName(LStr255& out, const TSituation* situation, bool spellOut) const override;

  // The host's rows, then the planet's name (101), its object type (3000) and its six values
  // (3005 to 3050).
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;

  const LStr255* GetPlanetName() const { return fPlanetName.get(); }
  float GetValue(int index) const { return fValues[static_cast<std::size_t>(index)]; }
  // The value's text: its template with the value at the '*' (three decimals), or the
  // template of an absent value.
  static void FormatValue(int index, float value, LStr255& out);

 private:
  // Takes the name and values of the first planet of this host in the star handler's list
  // (none of them when the list has no planet of it).
  void TakePlanetFromList();

  std::unique_ptr<LStr255> fPlanetName;
  std::array<float, kValues> fValues{kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent};
};
