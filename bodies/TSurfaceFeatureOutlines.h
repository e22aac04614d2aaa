#pragma once
// The named surface features of one body, read from shapefiles: one shapefile per feature
// type, in a folder per type inside the body's folder of the data folder's surface-features
// folder (string list 5001, item 32):
//
//   Surface Features/<body's English name>/<type>/<type>.shp, .shx, .dbf
//
// The attribute table may name each feature ("UNITNAME") and give its centre as text ("LAT",
// "LONG", hemisphere letters allowed, plain numbers north and east) and its size
// ("DIAM(KM)"); what it leaves out comes from the record's bounding box. Vertices are
// longitude east and latitude in degrees.
//
// The types are indexed when the body description is made (one open of each shapefile) and
// a type's features are loaded the first time they are asked for (all at once in dome
// editions). Once loaded a type's features never change, so pointers to them (the switched-
// on lists of the bodies in each situation, the outline browser's rows) stay valid as long as
// the body description lives. The drawing is the solar-system layer's
// (TSurfaceFeatureOutlinesDrawer).

#include <map>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"

class TSurfaceFeatureEntity;

// One feature: one record of its type's shapefile.
class TSurfaceFeatureItem {
 public:
  virtual ~TSurfaceFeatureItem();

  double fDiameter = 0.0;  // radians, seen from the body's centre; 0 when it has none
  LStr255 fName;           // Mac Roman
  LStr255 fTypeName;       // its entity's name
  TCartesian fCentre;      // unit vector in the body's frame; the zero vector when it has none
  std::vector<std::vector<TCartesian>> fParts;  // unit vectors in the body's frame
  TSurfaceFeatureEntity* fEntity = nullptr;     // the entity that holds it
};

// One feature type: one shapefile.
class TSurfaceFeatureEntity {
 public:
  TSurfaceFeatureEntity() = default;
  virtual ~TSurfaceFeatureEntity();
  // Its items point back at it: an entity stays where it was made.
  TSurfaceFeatureEntity(const TSurfaceFeatureEntity&) = delete;
  TSurfaceFeatureEntity& operator=(const TSurfaceFeatureEntity&) = delete;

  int fShapeType = 0;  // the shapefile's (1 point, 3 polyline, 5 polygon, ...)
  bool fLoaded = false;
  std::string fPath;   // the shapefile's path without extension (UTF-8)
  std::vector<TSurfaceFeatureItem> fItems;  // largest diameter first once loaded
};

// True when a's diameter is greater than b's.
bool TSurfaceFeatureItemVector_SortDescendingDiameter(const TSurfaceFeatureItem& a, const TSurfaceFeatureItem& b);

class TSurfaceFeatureOutlines {
 public:
  using EntityMap = std::map<std::string, TSurfaceFeatureEntity>;  // type name bytes, byte order

  TSurfaceFeatureOutlines() = default;
  ~TSurfaceFeatureOutlines();
  TSurfaceFeatureOutlines(const TSurfaceFeatureOutlines&) = delete;
  TSurfaceFeatureOutlines& operator=(const TSurfaceFeatureOutlines&) = delete;

  // Indexes the feature types of the body of that English name; radius: its true radius
  // (AU), which turns the tables' diameters into angles.
  void Init(const LStr255& bodyFolderName, double radius);

  // Every feature-type name, in byte order.
  std::vector<LStr255> GetEntityNames() const;
  // The loaded entity of that name when it has items, else null.
  TSurfaceFeatureEntity* GetEntity(const LStr255& typeName);
  // Loads an entity (once); whether it has items.
  bool LoadEntity(EntityMap::iterator entity);
  // Loads the named entity; false when there is none or it has no items.
  bool LoadNamedEntity(const LStr255& typeName);
  // The feature of that type and name (loading the type when needed); the first in the
  // type's order, so the larger of two namesakes; null when not found.
  TSurfaceFeatureItem* GetItem(const LStr255& typeName, const LStr255& featureName);

  bool HasEntities() const { return !fEntities.empty(); }
  double GetRadius() const { return fRadius; }  // AU

  // The folder name of the surface features in the data folder.
  static constexpr short kFolderStrings = 5001;
  static constexpr short kFolderItem = 32;

 private:
  EntityMap fEntities;
  double fRadius = 0.0;  // AU
};
