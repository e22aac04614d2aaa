#pragma once
// The 28-byte star record of the Hipparcos/Tycho catalogue file: the 16 bytes of THubbleStar
// (whose packed word here holds the magnitude code in bits 0-9, the second multiplicity flag
// in bit 10, the variability class 0-3 in bits 11-12, the multiple-star flag in bit 13 and
// the Tycho running number TYC2 in bits 14-27), then, big-endian:
//   16 u16 flags and parallax: bits 0-13 parallax in 0.05 mas, bit 14 parallax known, bit 15
//      the star has an auxiliary record;
//   18 i16 B-V in thousandths of a magnitude, -32768 unknown;
//   20 i16 proper motion in declination, 22 i16 proper motion in right ascension (mu-alpha
//      cos delta), both in 0.4 mas a year, positive northward and eastward;
//   24 u32 catalogue word: without an auxiliary record bits 0-13 TYC1, bits 14-30 HIP (0 none),
//      bit 31 set for TYC3 2 (else 1); with one, the byte index of the auxiliary record.
// The text of an auxiliary record ends with an 8-byte trailer: u32 (TYC1 in bits 0-13, HIP in
// bits 14-30), three bytes not interpreted, and the TYC3 component number.
//
// The arithmetic on one record: its direction at a date (proper motion, times in Julian
// centuries of dynamical time from J2000), its position and brightness seen from an
// observer away from the Sun (parsecs; distance 20000 / raw parallax), its absolute
// magnitude and B-V.

#include "layers/stars/THubbleStar.h"

class LStr255;
class TAuxillaryData;
class TCartesian;
class TStarOptions;
class TValueList;

class THTStar : public THubbleStar {
 public:
  static constexpr int kLength = 28;
  static constexpr SInt16 kUnknownBV = -32768;
  static constexpr double kProperMotionUnit = 0.4;  // mas a year per raw unit
  static constexpr double kParallaxUnit = 0.05;     // mas per raw unit
  static constexpr UInt16 kParallaxMask = 0x3FFF;
  static constexpr UInt16 kParallaxKnownBit = 0x4000;
  static constexpr UInt16 kAuxRecordBit = 0x8000;
  static constexpr UInt32 kSecondMultiplicityBit = 1u << 10;
  static constexpr UInt32 kMultipleBit = 1u << 13;

  static THTStar const& At(void const* bytes) { return *static_cast<THTStar const*>(bytes); }
  static THTStar& At(void* bytes) { return *static_cast<THTStar*>(bytes); }

  UInt16 GetFlagsAndParallax() const;
  UInt16 GetParallaxRaw() const { return GetFlagsAndParallax() & kParallaxMask; }
  bool IsParallaxKnown() const { return (GetFlagsAndParallax() & kParallaxKnownBit) != 0; }
  bool HasAuxRecord() const { return (GetFlagsAndParallax() & kAuxRecordBit) != 0; }
  SInt16 GetBVWord() const;
  SInt16 GetProperMotionDec() const;  // raw, 0.4 mas a year
  SInt16 GetProperMotionRA() const;   // raw, mu-alpha cos delta
  UInt32 GetCatalogueWord() const;
  UInt8 GetVariability() const { return static_cast<UInt8>((GetPackedWord() >> 11) & 3); }
  bool IsMultiple() const { return (GetPackedWord() & kMultipleBit) != 0; }
  bool HasSecondMultiplicity() const { return (GetPackedWord() & kSecondMultiplicityBit) != 0; }
  UInt16 GetTycho2() const { return GetNumber(); }
  // |mu-alpha cos delta| + |mu-delta| in raw units: what every proper-motion threshold compares.
  long GetProperMotionSum() const;
  // HIP and the Tycho triple: from the auxiliary trailer of `auxText` when the record has an
  // auxiliary record (all 0 but TYC2 for an empty text), else from the catalogue word.
  void GetCatalogueNumbers(LStr255 const& auxText, long& hip, long& tyc1, long& tyc2, long& tyc3) const;

  // The direction moved by proper motion over `centuries` when the proper-motion sum exceeds
  // `threshold` (raw units), else the J2000 direction.
  void GetXYZProperMotion(TCartesian& direction, long threshold, double centuries) const;
  // The proper motion at a direction as a tangent vector, mas a year (not normalised).
  static void GetProperMotionVector(TCartesian const& direction, long rawRA, long rawDec, TCartesian& vector);
  // East and north unit vectors at a direction; at a pole east is (0, 1, 0).
  static void GetLocalFrame(TCartesian const& direction, TCartesian& east, TCartesian& north);
  // The star seen from an observer at `observer` (parsecs from the Sun, `observerDistance`
  // its length): the direction, the star's position and its distance, and `magnitude`
  // (hundredths) changed for the distance.
  void GetXYZWithRespectToObserver(TCartesian& direction, TCartesian const& observer, double observerDistance,
                                   long& magnitude, TCartesian& position, double& distance) const;
  // M = m + 5 log10(parallax in mas) - 10; false (and 0) without a known, non-zero parallax.
  bool GetAbsoluteMagnitude(double& absolute) const;
  // B-V in magnitudes; known false (and 0) for the unknown word.
  double GetBMinusV(bool& known) const;
  // The record's auxiliary text from `aux` when it has one, else empty.
  void GetAuxillaryRecord(LStr255& text, TAuxillaryData* aux) const;

  // ---- names (THTStarNames.cpp)
  // The star's label by label mode (those of TStarOptions) from its auxiliary text (proper
  // name, Bayer, Flamsteed, constellation; the proper name translated when asked), its
  // catalogue designation ("HIP n", or "TYC a-b-c" for a star with a Tycho number) or its
  // magnitude ("%.2f"). The constellation is spelled out in full or abbreviated. Answers 1
  // when the name begins with a Greek-letter code (the Bayer case), else 0.
  int GetNameFromAuxRecord(LStr255& name, SInt16 labelMode, LStr255 const& auxText, bool fullConstellation,
                           bool translate) const;
  // The same with the auxiliary text from `aux` and the options' label mode (the best name
  // without options), translated.
  int GetName(LStr255& name, TAuxillaryData* aux, TStarOptions const* options, bool fullConstellation) const;
  // The catalogue designation: "HIP n", "TYC a-b-c", or for a star with neither number its
  // J2000 position, "Jhhmmss.s+ddmmss" (right ascension to the tenth of a second of time,
  // declination to the arcsecond, both truncated).
  void GetCatalogueDesignation(LStr255 const& auxText, LStr255& designation) const;
  // "TYC a-b-c".
  static void GetTychoDesignation(long tyc1, long tyc2, long tyc3, LStr255& designation);
  // Replaces a leading Greek-letter code ('a' the first letter) by the letter's name.
  static void SpellGreekLetter(LStr255& name);

  // ---- derived quantities (THTStarDerived.cpp)
  struct TDerivedQuantities {
    double absoluteMagnitude;     // magnitudes
    double temperature;           // kelvin, from B-V
    double bolometricCorrection;  // magnitudes
    double luminosity;            // solar luminosities
    double radius;                // solar radii
  };
  enum EvolutionaryGroup { kMainSequence, kGiant, kWhiteDwarf };
  // Defined when B-V is known and the parallax is known and not 0.
  bool GetDerivedQuantities(TDerivedQuantities& out) const;
  static EvolutionaryGroup GetEvolutionaryGroup(double absoluteMagnitude, double bv);
  // The spectral and luminosity class ("G2 V") of the record's B-V at a luminosity (solar
  // units); empty with known false when B-V is unknown.
  void GetSpectralClass(double luminosity, bool& known, LStr255& spectralClass) const;
  static void SpectralClassOf(double bv, double luminosity, LStr255& spectralClass);

  // The key of the star's label in the star layer's name list, from its integer position.
  UInt32 GetLabelKey() const;

  // ---- value lists (THTStarValueList.cpp)
  // The record under the keys of the numbered selection (TSelection::CreateLabel with
  // string list 10107): 4 the position words, 25 the packed word, 24 flags and parallax,
  // 18 B-V, 23 and 22 the proper motions, 5 the catalogue word.
  void WriteToValueList(TValueList* list, long number) const;
  // False, with the record untouched, when a field is missing or out of its range.
  bool ReadFromValueList(TValueList const& list, long number);

  // Writers, for the converters.
  void SetFlagsAndParallax(UInt16 word);
  void SetBVWord(SInt16 word);
  void SetProperMotion(SInt16 rawRA, SInt16 rawDec);
  void SetCatalogueWord(UInt32 word);

 private:
  unsigned char fMore[kLength - THubbleStar::kLength];
};

static_assert(sizeof(THTStar) == THTStar::kLength, "a star record is 28 bytes");
static_assert(alignof(THTStar) == 1, "a star record lies at any byte");
