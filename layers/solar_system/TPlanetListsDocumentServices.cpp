/*
 * Saves and restores the location markers and the distance spheres by handing the same situation
 * and value list to each delegate's document services in turn. Both share one list, so their keys
 * must not collide.
 */
#include "layers/solar_system/TPlanetListsDocumentServices.h"

#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"

void TPlanetListsDocumentServices::WriteToValueList(TSituation* situation, TValueList* list) {
  TLocationMarkersDelegate::GetDocumentServices().WriteToValueList(situation, list);
  TDistanceSpheresDelegate::GetDocumentServices().WriteToValueList(situation, list);
}

void TPlanetListsDocumentServices::ReadFromValueList(TSituation* situation, const TValueList* list, bool replaceAll) {
  TLocationMarkersDelegate::GetDocumentServices().ReadFromValueList(situation, list, replaceAll);
  TDistanceSpheresDelegate::GetDocumentServices().ReadFromValueList(situation, list, replaceAll);
}
