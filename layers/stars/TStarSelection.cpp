/*
 * Sizes a star's label by the star's drawn diameter: the layer the selection names turns its
 * magnitude into pixels. The information rows pass to the base selection unchanged.
 */
#include "layers/stars/TStarSelection.h"

#include <cmath>

#include "document/TSituation.h"
#include "layers/TLayer.h"
#include "layers/stars/TStarLayer.h"

void TStarSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  TSelection::MakeInfoAtoms(situation, list);
}

void TStarSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  TSelection::MakeInfoAtom(id, situation, list);
}

void TStarSelection::GetAtomDescriptor(UInt32 id, TSituation* situation, LStr255& text, TInfoAtom* atom, bool flag) {
  TSelection::GetAtomDescriptor(id, situation, text, atom, flag);
}

double TStarSelection::GetLabelSize(TScene* scene, const TSituation* situation) const {
  if (scene == nullptr || situation == nullptr) return 0.0;
  TLayer* layer = situation->FindLayer(GetLayerID());
  if (layer == nullptr) return 0.0;
  double magnitude = 0.0;
  if (!GetMagnitude(situation, magnitude)) return 0.0;
  // The layer takes hundredths of a magnitude, and the cast cuts toward zero: 4.567 becomes 456.
  return layer->Magnitude2PixelDiameter(scene, static_cast<SInt16>(magnitude * 100.0));
}

