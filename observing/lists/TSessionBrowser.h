#pragma once
// TSessionBrowser: the selection browser of the planner panel that shows the objects of the
// chosen observing list, one row an object, with their circumstances for the scene's
// situation (rise, transit, set, altitude and the rest of the selection columns). The rows
// point at the list's own objects and never own them.
//
// Export: a line naming the list, the scene's information lines (as the info panel exports
// them), a title line and one line a row, always the same 16 fields whether or not their
// columns are shown: name, type, magnitude, size, altitude, azimuth, constellation, rise,
// transit, set, database, right ascension, declination, illumination, orbit size, distance.
// A field the row does not answer stays empty between its tabs.

#include "find/TSelectionBrowser.h"
#include "scene/TSceneAssociationMixin.h"

class TNeoPlannerPanel;

class TSessionBrowser : public TSelectionBrowser, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'SeBr';
  // The exported fields: column ids and the items of their titles (string list 10155).
  static constexpr int kExportFieldCount = 16;
  static const DataBrowserPropertyID kExportColumns[kExportFieldCount];
  static const SInt16 kExportTitleItems[kExportFieldCount];

  explicit TSessionBrowser(LStream* stream);
  ~TSessionBrowser() override;

  // Only where deleting is allowed: the row goes (its object stays in the list) and the
  // panel's selected list is marked as changed.
  void DeleteKeyHit() override;
  void WriteHeaderToTextFile(TExportText& text) override;
  void WriteItemsToTextFile(TExportText& text) override;

  TNeoPlannerPanel* fPlannerPanel = nullptr;  // not owned
};
