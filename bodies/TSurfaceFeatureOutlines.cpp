/*
 * Builds the outlines of a body's named surface features in two stages. Init walks the body's
 * folder and notes a path for each type whose shapefile opens and has records. LoadEntity later
 * turns those records into items with a name, a diameter, a centre and vertex lists on the unit
 * sphere, and sorts them. GetItem triggers that load by itself, while GetEntity looks only at what
 * is already loaded. Every lookup goes through the entity map, keyed by Mac Roman name bytes, so
 * Init has to come first.
 */
#include "bodies/TSurfaceFeatureOutlines.h"

#include <algorithm>
#include <cmath>

#include "bodies/PlanetFolders.h"
#include "bodies/PlanetTypes.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "platform/ShapeFile.h"
#include "platform/TextUtils.h"

namespace {

std::string Bytes(const LStr255& s) { return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length()); }

// Cuts the text at 255 bytes. Without the min, the conversion to UInt8 would wrap and 260 bytes
// would become 4.
LStr255 Text(const std::string& bytes) {
  return LStr255(bytes.data(), UInt8(std::min<std::size_t>(bytes.size(), 255)));
}

TCartesian UnitVector(double longitude, double latitude) { return TCartesian(TPolar(longitude, latitude, 1.0)); }

// Shapes made of points have no extent, so LoadEntity gives them neither a diameter nor a centre.
bool IsPointShape(int type) {
  using namespace shapefile;
  return type == kPoint || type == kMultiPoint || type == kPointZ || type == kMultiPointZ || type == kPointM ||
         type == kMultiPointM;
}

// The centre and size of a bounding box of longitudes and latitudes (degrees): the
// great-circle distance between its corners and the midpoint of that arc's longitudes.
void FromBoundingBox(const shapefile::Shape& shape, double& diameter, TCartesian& centre) {
  const double l1 = modpi(shape.xMin * kRadiansPerDegree), l2 = modpi(shape.xMax * kRadiansPerDegree);
  const double p1 = shape.yMin * kRadiansPerDegree, p2 = shape.yMax * kRadiansPerDegree;
  const double dl = l2 - l1;
  // Spherical law of cosines. A box from 10 to 30 degrees east on the equator gives c = cos 20°, a
  // diameter of 0.349 radians and a centre longitude of 10 + 10 = 20 degrees.
  const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
  // Rounding can push c just past 1 when the corners coincide, and acos would then return NaN.
  diameter = std::acos(std::clamp(c, -1.0, 1.0));
  const double longitude = l1 + std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) + std::cos(p2) * std::cos(dl));
  centre = UnitVector(longitude, 0.5 * (p1 + p2));
}

}  // namespace

TSurfaceFeatureItem::~TSurfaceFeatureItem() = default;
TSurfaceFeatureEntity::~TSurfaceFeatureEntity() = default;
TSurfaceFeatureOutlines::~TSurfaceFeatureOutlines() = default;

bool TSurfaceFeatureItemVector_SortDescendingDiameter(const TSurfaceFeatureItem& a, const TSurfaceFeatureItem& b) {
  return a.fDiameter > b.fDiameter;
}

// The radius is stored before the folders are looked for, so GetRadius answers even for a body
// without features. A child that is no folder, or whose shapefile does not open or is empty, is
// left out of the index.
void TSurfaceFeatureOutlines::Init(const LStr255& bodyFolderName, double radius) {
  fRadius = radius;
  LFile features, body;
  if (!GetProgramFolder(kDataFolder, LStr255(kFolderStrings, kFolderItem), features)) return;
  if (!GetFileInFolder(features, bodyFolderName, body) || !body.RepresentsFolder()) return;
  std::vector<LFile> children;
  body.GetChildren(children);
  const TProduct* product = TProduct::GetProduct(false);
  const bool loadAll = product != nullptr && product->GetIsADomeProduct();
  for (const LFile& child : children) {
    if (!child.RepresentsFolder()) continue;
    std::string folderName;  // UTF-8
    if (!child.GetFileName(folderName) || folderName.empty()) continue;
    LFile file(child);
    // The shapefile bears the name of its folder. The path gets no extension because LoadEntity
    // hands the same one to the shape reader and the table reader.
    file.AppendFilename(folderName);
    std::string path;
    if (!file.GetFileSystemPath(path)) continue;
    shapefile::ShapeReader reader;
    if (!reader.Open(path)) continue;
    if (reader.GetRecordCount() > 0) {
      // The key is in Mac Roman so that it matches the LStr255 names of the lookups; the path
      // stays in UTF-8.
      const std::string name = UTF8ToMacRoman(folderName);
      TSurfaceFeatureEntity& entity = fEntities[name];
      entity.fShapeType = reader.GetShapeType();
      entity.fLoaded = false;
      entity.fPath = path;
      // Emptying the items destroys features already handed out, so Init must run before pointers
      // to them are taken.
      entity.fItems.clear();
      if (loadAll) LoadNamedEntity(Text(name));
    }
  }
}

std::vector<LStr255> TSurfaceFeatureOutlines::GetEntityNames() const {
  std::vector<LStr255> names;
  for (const auto& [name, entity] : fEntities) names.push_back(Text(name));
  return names;
}

// Returns null for a type that is indexed but not loaded yet; nothing is read here.
TSurfaceFeatureEntity* TSurfaceFeatureOutlines::GetEntity(const LStr255& typeName) {
  const auto found = fEntities.find(Bytes(typeName));
  if (found == fEntities.end() || found->second.fItems.empty()) return nullptr;
  return &found->second;
}

bool TSurfaceFeatureOutlines::LoadNamedEntity(const LStr255& typeName) {
  const auto found = fEntities.find(Bytes(typeName));
  return found != fEntities.end() && LoadEntity(found);
}

// Items and fLoaded together tell three states apart: loaded with features, read without result,
// and not read yet. Only the last one opens the files.
bool TSurfaceFeatureOutlines::LoadEntity(EntityMap::iterator position) {
  TSurfaceFeatureEntity& entity = position->second;
  if (!entity.fItems.empty()) return true;
  if (entity.fLoaded) return false;  // read once; its files did not give any features
  const LStr255 typeName = Text(position->first);
  shapefile::ShapeReader shapes;
  shapefile::TableReader table;
  if (shapes.Open(entity.fPath) && table.Open(entity.fPath)) {
    const int nameField = table.GetFieldIndex("UNITNAME");
    const int latitudeField = table.GetFieldIndex("LAT");
    const int longitudeField = table.GetFieldIndex("LONG");
    const int diameterField = table.GetFieldIndex("DIAM(KM)");
    const bool tableGivesPlace = latitudeField >= 0 && longitudeField >= 0 && diameterField >= 0;
    entity.fShapeType = shapes.GetShapeType();
    // The record count is the index file's; each record is read from the shape file and
    // one that is not there ends nothing but itself.
    const int records = shapes.GetRecordCount();
    for (int i = 0; i < records; ++i) {
      shapefile::Shape shape;
      if (!shapes.Read(i, shape) || shape.x.empty()) continue;
      TSurfaceFeatureItem item;
      item.fTypeName = typeName;
      // Points at the entity inside its map node, which does not move, so the pointer survives the
      // moving and sorting of the item.
      item.fEntity = &entity;
      std::string text;
      // Without a name column the feature is called by its record number, counted from 1. With the
      // column but an unreadable cell the name stays empty.
      if (nameField >= 0) {
        if (table.ReadString(i, nameField, text)) item.fName = Text(text);
      } else {
        item.fName = Text(std::to_string(i + 1));
      }
      if (!IsPointShape(shape.type)) {
        bool haveDiameter = false, haveCentre = false;
        if (tableGivesPlace) {
          double km = 0.0;
          if (table.ReadDouble(i, diameterField, km) && km > 0.0 && fRadius > 0.0) {
            // Arc over radius gives the angle: 100 km on a body of 2000 km radius is 0.05 radians.
            // Both lengths are in AU when divided.
            item.fDiameter = km * kAUPerKilometre / fRadius;
            haveDiameter = true;
          }
          std::string latitudeText, longitudeText;
          unsigned char latitudeOk = false, longitudeOk = false;
          if (table.ReadString(i, latitudeField, latitudeText) && table.ReadString(i, longitudeField, longitudeText)) {
            const double latitude = UStrings::String2Latitude(Text(latitudeText), latitudeOk);
            // The parser counts longitudes westward, as the places of the Earth are given;
            // the body's frame, like the shapes' vertices, counts them eastward.
            const double longitude = -UStrings::String2Longitude(Text(longitudeText), longitudeOk);
            // Latitude and longitude count only as a pair; if either fails to parse, the centre
            // comes from the bounding box.
            if (latitudeOk && longitudeOk && std::isfinite(latitude) && std::isfinite(longitude)) {
              item.fCentre = UnitVector(modpi(longitude), latitude);
              haveCentre = true;
            }
          }
        }
        // Each value falls back on its own, so a diameter from the table can go with a centre from
        // the box.
        if (!haveDiameter || !haveCentre) {
          double diameter = 0.0;
          TCartesian centre;
          FromBoundingBox(shape, diameter, centre);
          if (!haveDiameter) item.fDiameter = diameter;
          if (!haveCentre) item.fCentre = centre;
        }
      }
      for (std::size_t p = 0; p < shape.partStarts.size(); ++p) {
        const std::size_t begin = std::size_t(shape.partStarts[p]);
        // A part runs up to the start of the next, the last one to the end of the vertices: starts
        // 0 and 6 among 10 vertices give 0 to 5 and 6 to 9.
        const std::size_t end = p + 1 < shape.partStarts.size() ? std::size_t(shape.partStarts[p + 1]) : shape.x.size();
        std::vector<TCartesian> part;
        part.reserve(end - begin);
        for (std::size_t v = begin; v < end; ++v)
          part.push_back(UnitVector(modpi(shape.x[v] * kRadiansPerDegree), shape.y[v] * kRadiansPerDegree));
        item.fParts.push_back(std::move(part));
      }
      entity.fItems.push_back(std::move(item));
    }
  }
  table.Close();
  shapes.Close();
  // Set even when a file did not open, so that a failing type is not read again at each request.
  entity.fLoaded = true;
  // Sorting moves the items, so it has to finish before pointers to them are given out. Items
  // without a diameter end up last.
  std::sort(entity.fItems.begin(), entity.fItems.end(), TSurfaceFeatureItemVector_SortDescendingDiameter);
  return !entity.fItems.empty();
}

TSurfaceFeatureItem* TSurfaceFeatureOutlines::GetItem(const LStr255& typeName, const LStr255& featureName) {
  TSurfaceFeatureEntity* entity = GetEntity(typeName);
  // Null can mean that the type is not loaded yet, so one load is tried before giving up.
  if (entity == nullptr) {
    LoadNamedEntity(typeName);
    entity = GetEntity(typeName);
  }
  if (entity == nullptr) return nullptr;
  // Names are compared byte by byte, so case and accents must match exactly.
  const std::string wanted = Bytes(featureName);
  for (TSurfaceFeatureItem& item : entity->fItems)
    if (Bytes(item.fName) == wanted) return &item;
  return nullptr;
}
