#pragma once
// ESRI shapefiles with their dBASE attribute tables, through shapelib: reading (the surface
// features of bodies) and writing (the data folder's builder and test fixtures). A path
// names the files without their extension; shapelib adds ".shp", ".shx" and ".dbf".
//
// Shapefiles come from outside the program: every count read from one is bounded by what
// the file holds (the record count by the index file's size, a record's vertices by its
// own length, part starts by its vertex count).

#include <memory>
#include <string>
#include <vector>

namespace shapefile {

// Shape types of the format.
enum ShapeType : int {
  kNullShape = 0,
  kPoint = 1,
  kPolyline = 3,
  kPolygon = 5,
  kMultiPoint = 8,
  kPointZ = 11,
  kMultiPointZ = 18,
  kPointM = 21,
  kMultiPointM = 28,
};

// One record's geometry: vertices (X, Y as stored: for the bodies longitude east and
// latitude, degrees) and the index of the first vertex of each part.
struct Shape {
  int type = kNullShape;
  std::vector<double> x, y;
  std::vector<int> partStarts;  // ascending, each below the vertex count; {0} for one part
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class ShapeReader {
 public:
  ShapeReader();
  ~ShapeReader();
  ShapeReader(const ShapeReader&) = delete;
  ShapeReader& operator=(const ShapeReader&) = delete;

  // Opens the shape and index files read-only; false when they cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const;
  // The number of records and the file's shape type (0 and kNullShape when closed).
  int GetRecordCount() const;
  int GetShapeType() const;
  // Record i; false when it cannot be read.
  bool Read(int record, Shape& shape) const;

 private:
  struct Handle;
  std::unique_ptr<Handle> fHandle;
};

class TableReader {
 public:
  TableReader();
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // Opens the attribute table read-only; false when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const;
  int GetRecordCount() const;
  // The field's index, -1 when the table has no such field.
  int GetFieldIndex(const std::string& name) const;
  // The field of a record as stored (bytes, trailing spaces removed); false for a record or
  // field that is not there, or a value that cannot be read.
  bool ReadString(int record, int field, std::string& value) const;
  // The field as a number (0 for empty or unreadable text); false as above.
  bool ReadDouble(int record, int field, double& value) const;

 private:
  struct Handle;
  std::unique_ptr<Handle> fHandle;
};

// Writes a shapefile and its table record by record.
class ShapeWriter {
 public:
  struct Field {
    std::string name;  // at most 10 bytes
    bool numeric = false;
    int width = 0, decimals = 0;
  };
  ShapeWriter();
  ~ShapeWriter();
  ShapeWriter(const ShapeWriter&) = delete;
  ShapeWriter& operator=(const ShapeWriter&) = delete;

  // Creates the three files for shapes of one type; `codePage` the table's language driver
  // ("LDID/4": Macintosh). False when they cannot be created.
  bool Create(const std::string& path, int shapeType, const std::vector<Field>& fields,
              const std::string& codePage = "LDID/4");
  // Appends a record: its parts (each a list of X, Y) and one value a field (texts for
  // text fields, decimal numbers for numeric ones). False when it cannot be written.
  bool Append(const std::vector<std::vector<std::pair<double, double>>>& parts, const std::vector<std::string>& values);
  // Finishes the files; false when anything could not be written.
  bool Close();

 private:
  struct Handle;
  std::unique_ptr<Handle> fHandle;
  std::vector<Field> fFields;
  bool fFailed = false;
};

}  // namespace shapefile
