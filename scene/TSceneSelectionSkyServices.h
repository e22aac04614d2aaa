#pragma once
// The sky view's answers to what the rise, transit and set searches, the information rows
// and the queries of the selections ask: the application's hidden calculation situation
// (made on first use, brought to the caller's location and date before each search), the
// calculating situation of the tools, the scene that shows a situation with its frame
// counter, and the observer's refraction. Install makes them the selections' services and
// lets a selection row find the situation of the scene it is drawn for.

#include "selection/TSelectionSkyServices.h"

class TSceneSelectionSkyServices : public TSelectionSkyServices {
 public:
  ~TSceneSelectionSkyServices() override;

  static void Install();
  // Deletes the hidden situations (the rise and set searches' and the tools' calculating
  // one: their layers come from the registry of the moment they were made); the next
  // search makes them again.
  static void DisposeSituations();

  TSituation* GetRiseSetSituation(TSituation* caller) override;
  TSituation* GetCalculatingSituation(TSituation* caller) override;
  TSituation* NewCalculatingSituation() override;
  void DeleteSituation(TSituation* situation) override;
  bool GetSceneFrame(TSituation* situation, SInt32& frameCounter, TSituation*& shown) override;
  TScene* GetSceneOf(TSituation* situation) override;
  void DoAtmosphericRefractionCorrection(TSituation* situation, CoordinateSystemEnum system, const TPolar& in,
                                         TPolar& out) override;
};
