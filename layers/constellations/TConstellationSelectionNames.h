#pragma once
// What the selections learn of the constellations: which constellation holds a direction
// (the constellation data's boundaries) and the names of one (through a constellation
// selection of the situation's constellation layer), for their constellation rows and the
// find criteria. Install fills the selections' hooks; the program calls it at start-up.

#include "platform/MacTypes.h"

class LStr255;
class TCartesian;
class TSituation;

class TConstellationSelectionNames {
 public:
  static void Install();
  static void Uninstall();

  // The constellation data's number of the J2000 direction; -1 without the data or outside
  // every boundary.
  static SInt32 WhichConstellation(const TCartesian& j2000);
  // The name, common name and possessive name of the numbered constellation from the
  // situation's constellation layer; false without the layer or for an unknown number.
  static bool GetNames(TSituation* situation, SInt32 constellation, LStr255& name, LStr255& common,
                       LStr255& possessive);
};
