#pragma once
// A set of asterisms read from one value-list file of the asterisms folder; its keys are
// built from the texts of string list 10117.

#include <memory>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "layers/constellations/Constellation.h"
#include "layers/constellations/TAsterism.h"

class TConstellationLayer;
class TScene;
class TValueList;

class TAsterismGroup {
 public:
  TAsterismGroup() = default;
  virtual ~TAsterismGroup() = default;

  void ReadFromValueList(TValueList* list);
  void WriteToValueList(TValueList* list) const;
  // The first asterism of that English name (byte for byte), null for none or an empty name.
  TAsterism* GetAsterism(LStr255 const& name) const;
  TAsterism* GetAsterismFromConstellation(Constellation c) const;
  void TranslateName();
  // Every asterism's lines, with the stick-figure fade of the layer's options; every label,
  // with the fade of their label switch (TAsterismDrawing.cpp).
  void DrawAllAsterisms(TScene* scene, TConstellationLayer* layer) const;
  void DrawAllAsterismNames(TScene* scene, TConstellationLayer* layer) const;

  const std::vector<std::unique_ptr<TAsterism>>& GetAsterisms() const { return fAsterisms; }

  LStr255 fName;
  LStr255 fTranslatedName;
  bool fSearchable = true;
  bool fModified = false;
  bool fNamesResolved = false;
  long fCommand = 0;

 private:
  std::vector<std::unique_ptr<TAsterism>> fAsterisms;
};
