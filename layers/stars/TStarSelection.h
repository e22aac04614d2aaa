#pragma once
// The base of the selections of catalogue stars. A star's label sits beside the star as
// drawn: its size is the diameter the star layer gives the star's magnitude.
//
// Star selections are made with the icon 2003, the star layer (9000) and the label
// precedence 9500.

#include "selection/TSelection.h"

class TScene;

class TStarSelection : public TSelection {
 public:
  static constexpr SInt16 kStarIcon = 2003;
  static constexpr SInt32 kStarLayerID = 9000;
  static constexpr SInt32 kStarLabelPrecedence = 9500;

  TStarSelection() : TSelection(kStarIcon, kStarLayerID, kStarLabelPrecedence) {}
  TStarSelection(SInt16 iconID, SInt32 layerID, SInt32 labelPrecedence)
      : TSelection(iconID, layerID, labelPrecedence) {}

  // The rows of every selection, then a kind's own.
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;
  // The constellation row (400) names the constellation the star's record gives, where it
  // gives one; the other rows are the base's.
  void GetAtomDescriptor(UInt32 id, TSituation* situation, LStr255& text, TInfoAtom* atom, bool flag) override;

  // The drawn diameter of the star in the scene's view (pixels): the situation's star
  // layer's Magnitude2PixelDiameter of the selection's magnitude; 0 without a star layer.
  double GetLabelSize(TScene* scene, const TSituation* situation) const;

 protected:
  TStarSelection(const TStarSelection& other) = default;
};
