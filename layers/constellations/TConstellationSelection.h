#pragma once
// A selected constellation or asterism: its constellation number (100 for an asterism that
// is no constellation figure) and, for a figure, the names of its asterism group and of the
// asterism, from which the asterism itself is found again (it is never stored). Class
// identifier 'CSel'; value-list fields of string list 10107: 3 the constellation number, 32
// the group name, 33 the asterism name.

#include "foundation/strings/LString.h"
#include "layers/constellations/Constellation.h"
#include "selection/TSelection.h"

class TAsterism;
class TConstellationDI;

constexpr OSType kConstellationSelectionClassID = 'CSel';

class TConstellationSelection : public TSelection {
 public:
  static constexpr SInt32 kKind = 2002;
  static constexpr SInt32 kLayerID = 6000;
  static constexpr SInt32 kMinimumDrawingOrder = 9500;

  // The asterism passed in is not kept: it is found again from the two names.
  TConstellationSelection(Constellation c, TAsterism* asterism, LStr255 const& groupName, LStr255 const& asterismName);
  TConstellationSelection(TConstellationSelection const& other);
  ~TConstellationSelection() override;

  TSelection* Clone() const override { return new TConstellationSelection(*this); }
  OSType GetClassID() const override { return kConstellationSelectionClassID; }
  // The same constellation and the same asterism (both none counts as the same).
  bool AreEqual(const TSelection* other) const override;
  // The asterism's translated name, else the constellation's.
  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetEnglishName(LStr255& out) const;
  void GetTranslatedCommonName(LStr255& out) const;
  // The genitive of the constellation's Latin name (string list 10056); empty for none.
  void GetPossessiveName(LStr255& out) const;
  // 'CS' and the number; for an asterism of no constellation a hash of its name.
  UInt32 GetKey() const;
  // 'CCxx' for a constellation, 'CAxx' for an asterism.
  OSType GetObjectTypeID() const override;
  // The asterism's centre (J2000); (0, 0, 1) without one.
  void GetCentreFloat(TCartesian& out) const;
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  // Twice the asterism's size and a margin, 10 to 100 degrees; the field stays without one.
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;
  // Draws the constellation highlighted with what the options' automatic parts show.
  void AddSelectionToNameList(TScene* scene, const RGBColor* colour) override;
  void WriteToValueList(TValueList* list, long number) const override;
  static TSelection* Read(const TValueList& list, long number);

  Constellation GetConstellation() const { return fConstellation; }
  TAsterism* GetAsterism() const { return fAsterism; }
  LStr255 const& GetGroupName() const { return fGroupName; }
  LStr255 const& GetAsterismName() const { return fAsterismName; }

 private:
  // Finds the data interface and the asterism from the names.
  void InitSelf();

  Constellation fConstellation;
  LStr255 fGroupName;
  LStr255 fAsterismName;
  TConstellationDI* fDataInterface = nullptr;  // not owned
  TAsterism* fAsterism = nullptr;              // not owned
};
