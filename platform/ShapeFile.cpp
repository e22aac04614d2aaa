/*
 * Reads and writes shapefiles through shapelib, whose handles stay hidden in a Handle struct of
 * each class. The two readers check an index before they pass it to the library and copy the
 * results out, so nothing returned points into shapelib's memory. The writer creates geometry and
 * table together and puts each record into both under one record number. Open and Create first
 * close what was open before, and the destructors close too.
 */
#include "platform/ShapeFile.h"

#include <shapefil.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace shapefile {

namespace {

// shapelib's file hooks without its messages on standard error: a file that does not read
// is simply not read.
SAHooks QuietHooks() {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.Error = [](const char*) {};
  return hooks;
}

// Whether the index file's header claims no more records than the file holds: shapelib sizes
// its record tables from that claim before it reads them.
bool IndexHoldsWhatItClaims(const std::string& path) {
  for (const char* ending : {".shx", ".SHX"}) {
    const std::string index = path + ending;
    std::FILE* file = std::fopen(index.c_str(), "rb");
    if (file == nullptr) continue;
    unsigned char header[100];
    // An index shorter than the 100-byte header of the format is refused outright.
    const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
    const bool sized = std::fseek(file, 0, SEEK_END) == 0;
    const long size = sized ? std::ftell(file) : -1;
    std::fclose(file);
    if (!read || size < 0) return false;
    // The file's length in 16-bit words, big-endian.
    const unsigned long words = (unsigned long)header[24] << 24 | (unsigned long)header[25] << 16 |
                                (unsigned long)header[26] << 8 | (unsigned long)header[27];
    // A header claiming 54 words needs 108 bytes: the 100-byte header and one 8-byte record. With
    // only 100 bytes on disk that claim is refused. A file longer than its claim passes.
    return words * 2 <= (unsigned long)size;
  }
  return true;  // no index file: shapelib will not open the shapefile
}

// dBASE pads text fields on the right to their full width. Leading blanks are kept, and a field of
// nothing but blanks becomes empty.
std::string TrimmedRight(const char* text) {
  std::string s(text);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

}  // namespace

// ---------------------------------------------------------------- shapes

struct ShapeReader::Handle {
  // Null while closed; records and type then stand at 0 and kNullShape, so the getters need no
  // check of their own.
  SHPHandle shp = nullptr;
  int records = 0;
  int type = kNullShape;
};

ShapeReader::ShapeReader() : fHandle(std::make_unique<Handle>()) {}
ShapeReader::~ShapeReader() { Close(); }

bool ShapeReader::Open(const std::string& path) {
  Close();
  if (!IndexHoldsWhatItClaims(path)) return false;
  SAHooks hooks = QuietHooks();
  fHandle->shp = SHPOpenLL(path.c_str(), "rb", &hooks);
  if (fHandle->shp == nullptr) return false;
  int records = 0, type = kNullShape;
  double low[4], high[4];
  // The record count comes from the index file's length.
  SHPGetInfo(fHandle->shp, &records, &type, low, high);
  // A negative count is held as 0, which makes the range check in Read refuse every record.
  fHandle->records = records > 0 ? records : 0;
  fHandle->type = type;
  return true;
}

void ShapeReader::Close() {
  if (fHandle->shp != nullptr) SHPClose(fHandle->shp);
  fHandle->shp = nullptr;
  fHandle->records = 0;
  fHandle->type = kNullShape;
}

bool ShapeReader::IsOpen() const { return fHandle->shp != nullptr; }
int ShapeReader::GetRecordCount() const { return fHandle->records; }
int ShapeReader::GetShapeType() const { return fHandle->type; }

bool ShapeReader::Read(int record, Shape& shape) const {
  shape = Shape();
  if (fHandle->shp == nullptr || record < 0 || record >= fHandle->records) return false;
  SHPObject* object = SHPReadObject(fHandle->shp, record);
  if (object == nullptr) return false;
  // A record without vertices may lack coordinate arrays, since nothing is then copied from them.
  bool ok = object->nVertices >= 0 && object->nParts >= 0 && (object->nVertices == 0 || object->padfX != nullptr);
  if (ok) {
    shape.type = object->nSHPType;
    shape.x.assign(object->padfX, object->padfX + object->nVertices);
    shape.y.assign(object->padfY, object->padfY + object->nVertices);
    shape.xMin = object->dfXMin;
    shape.yMin = object->dfYMin;
    shape.xMax = object->dfXMax;
    shape.yMax = object->dfYMax;
    // Part starts must rise within the vertices; a record whose parts say otherwise is not
    // trusted.
    for (int i = 0; i < object->nParts && ok; ++i) {
      const int start = object->panPartStart[i];
      // With 10 vertices, starts 0 and 4 pass; a third start of 4 fails because it does not rise,
      // and one of 10 fails because it lies past the last vertex. The first failure ends the loop.
      ok = start >= 0 && start < object->nVertices && (shape.partStarts.empty() || start > shape.partStarts.back());
      shape.partStarts.push_back(start);
    }
    // Point records carry no parts, so their vertices become one part from 0. Callers can then
    // walk the parts of any shape that has vertices.
    if (shape.partStarts.empty() && object->nVertices > 0) shape.partStarts.push_back(0);
    // A single NaN or infinite coordinate refuses the whole record, which keeps such values out of
    // later arithmetic.
    for (int i = 0; i < object->nVertices && ok; ++i) ok = std::isfinite(shape.x[i]) && std::isfinite(shape.y[i]);
  }
  SHPDestroyObject(object);
  // A refused record leaves an empty shape, not the half that was filled before the check failed.
  if (!ok) shape = Shape();
  return ok;
}

// ---------------------------------------------------------------- tables

struct TableReader::Handle {
  DBFHandle dbf = nullptr;
};

TableReader::TableReader() : fHandle(std::make_unique<Handle>()) {}
TableReader::~TableReader() { Close(); }

bool TableReader::Open(const std::string& path) {
  Close();
  SAHooks hooks = QuietHooks();
  fHandle->dbf = DBFOpenLL(path.c_str(), "rb", &hooks);
  return fHandle->dbf != nullptr;
}

void TableReader::Close() {
  if (fHandle->dbf != nullptr) DBFClose(fHandle->dbf);
  fHandle->dbf = nullptr;
}

bool TableReader::IsOpen() const { return fHandle->dbf != nullptr; }

int TableReader::GetRecordCount() const { return fHandle->dbf != nullptr ? DBFGetRecordCount(fHandle->dbf) : 0; }

int TableReader::GetFieldIndex(const std::string& name) const {
  return fHandle->dbf != nullptr ? DBFGetFieldIndex(fHandle->dbf, name.c_str()) : -1;
}

bool TableReader::ReadString(int record, int field, std::string& value) const {
  value.clear();
  DBFHandle dbf = fHandle->dbf;
  if (dbf == nullptr || record < 0 || record >= DBFGetRecordCount(dbf) || field < 0 ||
      field >= DBFGetFieldCount(dbf))
    return false;
  const char* text = DBFReadStringAttribute(dbf, record, field);
  if (text == nullptr) return false;
  // The text lies in a buffer that shapelib reuses at its next read, so it is copied here and the
  // pointer is not kept.
  value = TrimmedRight(text);
  return true;
}

bool TableReader::ReadDouble(int record, int field, double& value) const {
  value = 0.0;
  DBFHandle dbf = fHandle->dbf;
  if (dbf == nullptr || record < 0 || record >= DBFGetRecordCount(dbf) || field < 0 ||
      field >= DBFGetFieldCount(dbf))
    return false;
  // The text is read first: shapelib answers 0 also for a record it could not read.
  if (DBFReadStringAttribute(dbf, record, field) == nullptr) return false;
  value = DBFReadDoubleAttribute(dbf, record, field);
  // Text that parses to NaN or infinity counts as 0, and the call still succeeds.
  if (!std::isfinite(value)) value = 0.0;
  return true;
}

// ---------------------------------------------------------------- writing

struct ShapeWriter::Handle {
  // Both handles are set while the writer is open: Create closes the pair when either is missing,
  // so Append tests only this one.
  SHPHandle shp = nullptr;
  DBFHandle dbf = nullptr;
  int type = kNullShape;
};

ShapeWriter::ShapeWriter() : fHandle(std::make_unique<Handle>()) {}
ShapeWriter::~ShapeWriter() { Close(); }

bool ShapeWriter::Create(const std::string& path, int shapeType, const std::vector<Field>& fields,
                         const std::string& codePage) {
  Close();
  // Cleared after the Close above, so that failures of an earlier file do not count against the
  // new one.
  fFailed = false;
  // Append needs the fields again, to check the number of values and to choose between number and
  // text for each column.
  fFields = fields;
  fHandle->type = shapeType;
  fHandle->shp = SHPCreate(path.c_str(), shapeType);
  fHandle->dbf = DBFCreateEx(path.c_str(), codePage.c_str());
  if (fHandle->shp == nullptr || fHandle->dbf == nullptr) {
    Close();
    return false;
  }
  for (const Field& field : fields) {
    const DBFFieldType type = field.numeric ? FTDouble : FTString;
    if (DBFAddField(fHandle->dbf, field.name.c_str(), type, field.width, field.decimals) < 0) {
      Close();
      return false;
    }
  }
  return true;
}

bool ShapeWriter::Append(const std::vector<std::vector<std::pair<double, double>>>& parts,
                         const std::vector<std::string>& values) {
  if (fHandle->shp == nullptr || values.size() != fFields.size()) return false;
  std::vector<double> x, y;
  std::vector<int> starts;
  for (const auto& part : parts) {
    // A part starts where the vertices gathered so far end: parts of 4 and 5 points give starts 0
    // and 4, with 9 vertices in all.
    starts.push_back(int(x.size()));
    for (const auto& [px, py] : part) {
      x.push_back(px);
      y.push_back(py);
    }
  }
  SHPObject* object = SHPCreateObject(fHandle->type, -1, int(starts.size()), starts.data(), nullptr, int(x.size()),
                                      x.data(), y.data(), nullptr, nullptr);
  if (object == nullptr) {
    fFailed = true;
    return false;
  }
  // The -1 appends at the end. The number returned also picks the table row, which keeps geometry
  // and attributes in step.
  const int record = SHPWriteObject(fHandle->shp, -1, object);
  SHPDestroyObject(object);
  bool ok = record >= 0;
  for (std::size_t i = 0; i < values.size() && ok; ++i) {
    if (fFields[i].numeric)
      ok = DBFWriteDoubleAttribute(fHandle->dbf, record, int(i), std::strtod(values[i].c_str(), nullptr)) != 0;
    else
      ok = DBFWriteStringAttribute(fHandle->dbf, record, int(i), values[i].c_str()) != 0;
  }
  // The failure sticks until the next Create: Close reports false even when later records were
  // written.
  if (!ok) fFailed = true;
  return ok;
}

// Also false when nothing was open, so a second Close returns false even after a successful first
// one. Each handle is tested separately because a failed Create may leave just one of them.
bool ShapeWriter::Close() {
  const bool wasOpen = fHandle->shp != nullptr || fHandle->dbf != nullptr;
  if (fHandle->shp != nullptr) SHPClose(fHandle->shp);
  if (fHandle->dbf != nullptr) DBFClose(fHandle->dbf);
  fHandle->shp = nullptr;
  fHandle->dbf = nullptr;
  return wasOpen && !fFailed;
}

}  // namespace shapefile
