#pragma once
// The planets handler's data interface as the registry and the situations reach it: the
// planet data files it keeps, the application's body tree it reads from them, and the tree
// of computed bodies it makes for each situation. The solar-system layer's handler answers
// it over its planet data interface (TPlanetDI).

#include "platform/MacTypes.h"

class LFileStream;
class TDynamicPlanet;
class TSituation;

class TPlanetDataInterface {
 public:
  virtual ~TPlanetDataInterface();

  // Keeps an open planet data file (the interface owns the stream from then on).
  virtual void AddFile(LFileStream* stream) = 0;
  // At least one planet data file is kept.
  virtual bool HasPlanetFiles() const = 0;
  // Reads every kept file into the application's body tree; a file that cannot be read is
  // refused with its reason noted and the others are read.
  virtual void ReadPlanetsFromDisk() = 0;
  // The application's body tree exists (some file was read).
  virtual bool HasPlanets() const = 0;
  // The root (the Sun) of a new tree of computed bodies for the situation, owned by the
  // caller; null without a body tree.
  virtual TDynamicPlanet* CreateDynamicPlanets(TSituation* situation) = 0;
  // At quit: whether any body was changed or marked for deletion, and writing them back
  // into the planet data files.
  virtual bool PlanetFilesNeedUpdating() const { return false; }
  virtual void UpdatePlanetFilesStates() {}
};
