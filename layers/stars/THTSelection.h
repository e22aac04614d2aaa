#pragma once
// The selection of one Hipparcos/Tycho star: a copy of its 28-byte record and of its
// auxiliary text, so that it lives on without the catalogue file. It is what the user
// picks, finds, labels, reads about and stores in documents (class 'HipS').
//
// Stream form (after the selection's common fields): the 28 record bytes, then the
// auxiliary text as a Pascal string. Value-list form: the selection's base entries, the
// record's fields (THTStar::WriteToValueList) and the auxiliary text as data text under
// (10107, 16). A stream or list that does not hold a whole record makes no selection.
//
// Distances: the record's parallax p (milliarcseconds) puts the star 1000 / p parsecs
// from the Sun; positions in space are heliocentric J2000 equatorial, astronomical units.

#include <array>

#include "foundation/strings/LString.h"
#include "layers/stars/TStarSelection.h"

class THTStar;

class THTSelection : public TStarSelection {
 public:
  static constexpr OSType kClassID = 'HipS';
  // A star without a parallax stands 20000 parsecs away (astronomical units).
  static constexpr double kNoParallaxDistanceAU = 4125296125.0230694;
  static constexpr double kMetresPerAU = 149597870660.0;
  static constexpr double kMetresPerLightYear = 9460529681687062.0;
  static constexpr double kLightYearsPerParsec = 3.261633;
  static constexpr double kAUPerLightYear = 63239.73489695299;

  THTSelection(THTStar const& record, LStr255 const& auxText);
  ~THTSelection() override;

  // Registers the stream and value-list readers of 'HipS'.
  static void RegisterClass();
  // The readers: null for a record that is not whole.
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  TSelection* Clone() const override;
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  // ---- identity
  // Another Hipparcos/Tycho star with the same magnitude, Tycho running number and
  // position.
  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation* situation) const override;
  ObjectType GetObjectTypeID() const override;
  void GetDatabaseName(LStr255& out) override;

  // ---- names
  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetUserFormattedName(LStr255& out, const TSituation* situation, bool spellOut) const override;
  // "HIP n" or "TYC a-b-c"; empty for a star with neither.
  void GetCatalogName(LStr255& out) const override;
  // The name in a label mode (those of TStarOptions), full constellation names, the
  // Greek letter spelled out, untranslated.
  void GetFormattedName(LStr255& out, SInt16 labelMode, const TSituation* situation) const;

  // ---- where it is
  // In the star domain (observer away from the Sun) as seen from the observer; else moved
  // by proper motion when the star options ask for it; else the J2000 direction.
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const override;
  // False (and 20000 parsecs along the direction) without a parallax.
  bool Get3DLocation(TCartesian& out, const TSituation* situation) const override;
  // Flies the observer to a point in space just beyond the star, turning about it, and
  // locks the view on the star; nothing for a star without a parallax
  // (THTSelectionGoThere.cpp).
  void DoGoThere(TScene* scene) override;
  // Metres from the observer; kNoDistance without a parallax.
  double GetDistance(TSituation* situation) const override;

  // ---- how it looks
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  using TSelection::GetMagnitude;
  SInt16 GetMagnitudeHundredths() const;

  // ---- its label (THTSelectionLabel.cpp): while selected, the star's own label is drawn
  // by the selection in the colour, beside the star as the layer draws it; the layer's
  // label of the star (layer 9000, LabelKeyOf the record) is left undrawn.
  void AddSelectionToNameList(TScene* scene, const RGBColor* colour) override;
  SInt32 GetLabelLayerID() const override { return kStarLayerID; }
  UInt32 GetLabelKey(const TSituation* situation) const override;

  // ---- information rows (THTSelectionInfo.cpp)
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;
  void GetAtomDescriptor(UInt32 id, TSituation* situation, LStr255& text, TInfoAtom* atom, bool flag) override;

  // ---- contextual menu (THTSelectionMenu.cpp): the base items, going to the star (1010,
  // with a known parallax, not in the 'k' edition) and a chart centred on it (1066).
  void BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                            unsigned char flag) override;
  bool DoContextualPopup(TScene* scene, long command) override;
  // ---- text description (THTSelectionDescription.cpp): the description file of the name,
  // else the name with the texts of the star's kinds (place in the HR diagram, variable,
  // multiple).
  bool HasTextDescription(TSituation* situation) override;
  void GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length, bool longForm) override;

  THTStar const& GetRecord() const;
  LStr255 const& GetAuxText() const { return fAuxText; }

 protected:
  THTSelection(const THTSelection& other) = default;

 private:
  // The star layer's label mode in the situation (the best name without one).
  static SInt16 LabelModeIn(const TSituation* situation);

  std::array<unsigned char, 28> fRecord{};
  LStr255 fAuxText;
};
