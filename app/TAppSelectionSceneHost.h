#pragma once
// The sky view's answers to the selections (TSceneSelectionActions), with the addresses of
// their web links and information buttons opened in the user's programs: web pages and mail
// at once, a file after the user agrees (never a program or bundle), nothing else
// (UWebAddresses decides). The address goes to xdg-open as its one argument: no shell reads
// it.

#include <string>

#include "scene/TSceneSelectionActions.h"

class TAppSelectionSceneHost : public TSceneSelectionActions {
 public:
  // Makes the program-wide instance the selections' scene host (after the sky view's own).
  static void Install();

  bool OpenURL(const LStr255& link) override;
  // A new ephemeris generator window on the object, from the scene's place and date.
  bool OpenEphemerisGenerator(TScene* scene, TSelection* selection) override;
  // The observing lists of the scene's planner panel: the contextual menu's submenu lists
  // them, makes a new list with the object and adds the object to a list (positions from 1).
  bool HasObservingListsWindow(TScene* scene) override;
  long CountObservingListEntries(TScene* scene) override;
  bool GetObservingListEntry(TScene* scene, long position, LStr255& name) override;
  void CreateNewObservingList(TScene* scene, TSelection* selection) override;
  bool AddToObservingList(TScene* scene, long position, TSelection* selection) override;

  // Starts the opener on the address (UTF-8) without waiting for it; false when it cannot be
  // started. The tests' own replaces it (null: xdg-open).
  using Opener = bool (*)(const std::string& address);
  static void SetOpener(Opener opener);
};
