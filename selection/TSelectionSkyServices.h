#pragma once
// What the rise, transit and set searches, the information rows and the queries' criteria of
// the selections ask of the subsystems built above them: the hidden situations in which the
// searches move a clock (so that the user's own situation never moves), the scene that
// shows a situation and its frame counter, the refraction of the observer's air, the
// altitude of the apparent horizon, the names of a constellation and a selection of a
// solar-system body. The sky view installs its answers at start-up (Set); until then the
// defaults answer as a program without hidden situations, scenes or constellation data.

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "platform/MacTypes.h"

class LStr255;
class TDynamicPlanet;
class TLocation;
class TPolar;
class TScene;
class TSelection;
class TSituation;

class TSelectionSkyServices {
 public:
  virtual ~TSelectionSkyServices();

  // The application's calculation situation made to match the caller's (its location, its
  // date); the caller itself when it is that situation. Null (the default): no search. On a
  // thread that installed one of its own (SetThreadRiseSetSituation), that one.
  virtual TSituation* GetRiseSetSituation(TSituation* caller);
  // A thread that searches beside the main thread (the planner's search) gives its rise and
  // set searches a hidden situation of its own, made on the main thread; null removes it.
  static void SetThreadRiseSetSituation(TSituation* situation);
  static TSituation* GetThreadRiseSetSituation();
  // The calculating situation of the caller's situation, synchronised with the caller;
  // null (the default) when there is none.
  virtual TSituation* GetCalculatingSituation(TSituation* caller);
  // A new hidden situation commanded by the application (the queries keep one for the
  // run); null (the default) when situations cannot be made.
  virtual TSituation* NewCalculatingSituation();
  // Deletes a situation that NewCalculatingSituation made (null: nothing).
  virtual void DeleteSituation(TSituation* situation);
  // The frame counter of the scene that shows the situation, and the situation that scene
  // shows; false (the default) when no scene shows it.
  virtual bool GetSceneFrame(TSituation* situation, SInt32& frameCounter, TSituation*& shown);
  // That scene itself; null (the default) when none shows the situation.
  virtual TScene* GetSceneOf(TSituation* situation);
  // Whether the enclosures (observing-log) plug-in is present: whether it installed its count.
  virtual bool HasEnclosuresPlugin() { return sNumberOfLogEntries != nullptr; }
  // Corrects a direction's altitude for the refraction of the observer's air; the default
  // leaves it as it is.
  virtual void DoAtmosphericRefractionCorrection(TSituation* situation, CoordinateSystemEnum system,
                                                 const TPolar& in, TPolar& out);

  // The sine of the apparent horizon's altitude seen from the location on the body:
  // through sHorizonSine when installed, else the sine of -34' of refraction on the Earth
  // and 0 elsewhere.
  double GetSinAltitudeOfHorizon(TDynamicPlanet& body, TLocation* location);
  // The name, common name and possessive name of the constellation (the constellation
  // data's number) in the situation: through sConstellationNames; false without it.
  bool GetConstellationNames(TSituation* situation, SInt32 constellation, LStr255& name, LStr255& common,
                             LStr255& possessive);
  // A new selection of the body (owned by the caller): through sNewBodySelection; null
  // without it.
  TSelection* NewBodySelection(PlanetID planetID);

  // The hooks that the horizon, the constellation layer and the body selections fill in.
  static double (*sHorizonSine)(TDynamicPlanet& body, TLocation* location);
  static bool (*sConstellationNames)(TSituation* situation, SInt32 constellation, LStr255& name,
                                     LStr255& common, LStr255& possessive);
  static TSelection* (*sNewBodySelection)(PlanetID planetID);
  // The enclosures of an object (its notes, links and log entries) as the enclosures plug-in
  // counts them; installed by the plug-in while it lives.
  static long (*sNumberOfLogEntries)(TSituation* situation, const TSelection* object);

  // The installed services; defaults while nothing is installed.
  static TSelectionSkyServices& Get();
  // Installs the services (the caller keeps them); null puts the defaults back.
  static void Set(TSelectionSkyServices* services);
};
