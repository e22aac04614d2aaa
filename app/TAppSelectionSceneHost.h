#pragma once
// The sky view's answers to the selections (TSceneSelectionActions), with the addresses of
// their web links and information buttons opened through the internet object's rule for
// addresses from data: web pages and mail at once, a file after the user agrees (never a
// program or bundle), anything else refused with an alert.

#include <string>

#include "scene/TSceneSelectionActions.h"

class TAppSelectionSceneHost : public TSceneSelectionActions {
 public:
  // Makes the program-wide instance the selections' scene host (after the sky view's own).
  static void Install();

  bool OpenURL(const LStr255& link) override;
  bool CanOpenURL() override;
  // The address of the object's page of the online sky-information service: its base and
  // arguments, filled from the object's record as the plug-ins see it.
  bool GetSkyInfoLink(const TSelection& selection, TScene* scene, LStr255& link, LStr255& args) override;
  // The object's sound in the scene's media player.
  bool PlaySound(TScene* scene, const LFile& file) override;
  // A new ephemeris generator window on the object, from the scene's place and date.
  bool OpenEphemerisGenerator(TScene* scene, TSelection* selection) override;
  // The observing lists of the scene's planner panel: the contextual menu's submenu lists
  // them, makes a new list with the object and adds the object to a list (positions from 1).
  bool HasObservingListsWindow(TScene* scene) override;
  long CountObservingListEntries(TScene* scene) override;
  bool GetObservingListEntry(TScene* scene, long position, LStr255& name) override;
  void CreateNewObservingList(TScene* scene, TSelection* selection) override;
  bool AddToObservingList(TScene* scene, long position, TSelection* selection) override;
  // The surface point the heads-up display holds with the object its controller forwarded.
  bool GetForwardedSurfacePoint(const TSelection& selection, TCartesian& point) override;

  // The internet object's question before a file address opens, and its alert when an
  // address from data is refused (installed by Install).
  static bool AskToOpenFile(const std::string& path);
  static void ShowRefusedAddress(const std::string& address);
};
