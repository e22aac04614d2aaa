#pragma once
// One searchable database of the find panel's database pop-up: its display name, the kind
// number that queries aim at (TSearchQuery::fQueryKind), the group it is listed under and
// the layer handler that offers it. Layer handlers make them when the application's list of
// databases is built; that list owns them.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TLayerHandler;

// Groups of the pop-up, in the order they are listed there.
constexpr SInt32 kDatabaseGroupSolarSystem = 2000;
constexpr SInt32 kDatabaseGroupConstellations = 5000;
constexpr SInt32 kDatabaseGroupStars = 0;
constexpr SInt32 kDatabaseGroupDeepSky = 4000;
constexpr SInt32 kDatabaseGroupCustom = 4500;

// The databases of fixed number (string list 10004 names them).
constexpr SInt32 kConstellationDatabase = 1001;
constexpr SInt32 kAsterismDatabase = 1002;
constexpr SInt32 kConstellationAndAsterismDatabase = 1003;
constexpr SInt32 kSituationSelectionsDatabase = 1050;
constexpr SInt32 kRecentSelectionsDatabase = 1051;

class TDatabaseMenuItem {
 public:
  TDatabaseMenuItem(const LStr255& name, SInt32 kind, SInt32 group, TLayerHandler* handler)
      : fName(name), fKind(kind), fGroup(group), fLayerHandler(handler) {}

  LStr255 fName;
  SInt32 fKind;
  SInt32 fGroup;
  TLayerHandler* fLayerHandler;  // not owned
};
