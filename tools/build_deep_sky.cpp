// Builds the deep-sky catalogue file from OpenNGC (the `cat` table of kstars-data's
// OpenNGC.kscat, an SQLite file): every NGC and IC row becomes one line of a custom catalogue
// text, which the program's own converter turns into the type-11 catalogue file.
//
//   build_deep_sky <OpenNGC.kscat> <catalogue text to write> <catalogue file to write>
//
// The text's lines: identifier (the NGC, IC or Messier number), label field (1 NGC, 2 IC, 3 M
// for the two Messier objects that are in neither, M 40 and M 45), magnitude
// (empty when the source has none), type index, right ascension and declination (J2000,
// degrees), then the free fields: 0 the designation ("NGC 224", "IC 80 NED01"), 1 the
// source's name and cross-identifiers, 2 the major axis and 3 the minor axis (arcminutes),
// 4 the position angle (degrees). Sizes and angle stop at the last one given, so that the
// ones missing at the end read as not given.
//
// The source's type codes and the type indexes they become:
//   8 galaxy -> 0 Galaxy             3 open cluster -> 1 Open Cluster
//   4 globular -> 2 Globular Cluster  5 gaseous nebula -> 3 Diffuse Nebula
//   6 planetary -> 4 Planetary Nebula 7 supernova remnant -> 5 Supernova Remnant
//   13 asterism -> 6 Asterism         14 galaxy cluster -> 7 Galaxy Cluster
//   17 multiple star -> 8 Multiple Star  0 star -> 9 Star
//   255 unknown (non-existent, duplicate, other) -> 10 Unclassified Object
// A row of any other type, without a position (none given, or RA and Dec both 0, which the
// source writes for an object it cannot place), or whose identifier is not "NGCnnnn...",
// "ICnnnn..." or "M nn", is dropped and named on the standard error.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFileStream.h"
#include "layers/CustomHeader.h"
#include "layers/TCustomConverter.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "tools/OpenNGCRows.h"

namespace {

struct TypeEntry {
  int sourceCode;
  int index;
  char const* name;
  double red, green, blue;
};

constexpr TypeEntry kTypes[] = {
    {8, 0, "Galaxy", 1.0, 0.55, 0.45},           {3, 1, "Open Cluster", 1.0, 1.0, 0.5},
    {4, 2, "Globular Cluster", 1.0, 0.8, 0.3},   {5, 3, "Diffuse Nebula", 0.4, 1.0, 0.6},
    {6, 4, "Planetary Nebula", 0.4, 0.9, 1.0},   {7, 5, "Supernova Remnant", 0.9, 0.5, 1.0},
    {13, 6, "Asterism", 0.8, 0.8, 0.8},          {14, 7, "Galaxy Cluster", 1.0, 0.45, 0.7},
    {17, 8, "Multiple Star", 0.9, 0.9, 1.0},     {0, 9, "Star", 1.0, 1.0, 1.0},
    {255, 10, "Unclassified Object", 0.6, 0.6, 0.6},
};

int TypeIndex(int sourceCode) {
  for (TypeEntry const& t : kTypes) {
    if (t.sourceCode == sourceCode) return t.index;
  }
  return -1;
}

// "NGC0224" -> (1, 224, "NGC 224"); "IC0080 NED01" -> (2, 80, "IC 80 NED01"); "M 45" -> (3,
// 45, "M 45"). False for any other identifier.
bool Designation(std::string const& id, int& labelField, long& number, std::string& text) {
  std::size_t at;
  std::string prefix;
  if (id.rfind("NGC", 0) == 0) {
    labelField = 1, at = 3, prefix = "NGC";
  } else if (id.rfind("IC", 0) == 0) {
    labelField = 2, at = 2, prefix = "IC";
  } else if (id.rfind("M ", 0) == 0) {
    labelField = 3, at = 2, prefix = "M";
  } else {
    return false;
  }
  std::size_t end = at;
  while (end < id.size() && id[end] >= '0' && id[end] <= '9') ++end;
  if (end == at || end - at > 6) return false;
  number = std::stol(id.substr(at, end - at));
  text = prefix + " " + std::to_string(number) + id.substr(end);
  return true;
}

std::string Decimal(double value, int places) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
  return buffer;
}

// A text field of the catalogue text: Mac Roman, without tabs or line ends.
std::string Field(std::string const& utf8) {
  std::string text = UTF8ToMacRoman(utf8);
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::string Column(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  return text != nullptr ? reinterpret_cast<char const*>(text) : std::string();
}

bool IsNull(sqlite3_stmt* row, int column) { return sqlite3_column_type(row, column) == SQLITE_NULL; }

bool HasPosition(sqlite3_stmt* row) {
  return OpenNGCRowHasPosition(!IsNull(row, 1), sqlite3_column_double(row, 1), !IsNull(row, 2),
                               sqlite3_column_double(row, 2));
}

int WriteText(char const* database, char const* textPath) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "build_deep_sky: cannot open %s: %s\n", database, db ? sqlite3_errmsg(db) : "no memory");
    sqlite3_close(db);
    return 1;
  }
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(db, sqlite3_close);
  sqlite3_stmt* query = nullptr;
  const char* sql =
      "SELECT type, ra, dec, magnitude, name, long_name, catalog_identifier, major_axis, minor_axis, "
      "position_angle FROM cat ORDER BY rowid";
  if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "build_deep_sky: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> queryOwner(query, sqlite3_finalize);

  std::vector<std::string> lines;
  std::map<int, long> perType;
  long dropped = 0;
  int step;
  while ((step = sqlite3_step(query)) == SQLITE_ROW) {
    const int type = TypeIndex(sqlite3_column_int(query, 0));
    const std::string id = Column(query, 6);
    int labelField = 0;
    long number = 0;
    std::string designation;
    if (type < 0 || !HasPosition(query) || !Designation(id, labelField, number, designation)) {
      std::fprintf(stderr, "build_deep_sky: dropped %s (type %d)\n", id.c_str(), sqlite3_column_int(query, 0));
      ++dropped;
      continue;
    }
    std::string names;
    const std::string name = Column(query, 4), longName = Column(query, 5);
    if (!name.empty() && name != designation) names = name;
    if (!longName.empty()) names += (names.empty() ? "" : ", ") + longName;

    std::string line = std::to_string(number) + "\t" + std::to_string(labelField) + "\t";
    if (!IsNull(query, 3)) line += Decimal(sqlite3_column_double(query, 3), 2);
    line += "\t" + std::to_string(type) + "\t" + Decimal(sqlite3_column_double(query, 1), 9) + "\t" +
            Decimal(sqlite3_column_double(query, 2), 9) + "\t" + Field(designation) + "\t" + Field(names);
    int last = 9;
    while (last >= 7 && IsNull(query, last)) --last;
    for (int c = 7; c <= last; ++c) {
      line += "\t";
      if (!IsNull(query, c)) line += Decimal(sqlite3_column_double(query, c), 3);
    }
    lines.push_back(line + "\n");
    ++perType[type];
  }
  if (step != SQLITE_DONE) {
    std::fprintf(stderr, "build_deep_sky: %s\n", sqlite3_errmsg(db));
    return 1;
  }

  std::ofstream out(textPath, std::ios::binary);
  out << "#\tName\tDeep Sky\n"
      << "#\tDescription\tNGC and IC objects of OpenNGC (CC-BY-SA-4.0)\n"
      << "#\tEpoch\t2000.0\n"
      << "#\tRecords\t" << lines.size() << "\n"
      << "#\tMagnitudeLimit\t30\n"
      << "#\tDrawingOrder\t7500\n"
      // Listed with the other deep-sky layers (the options panel's and the find menu's Deep
      // Space group), not with the landscapes and extras where a catalogue goes by default.
      << "#\tLayerSetting\t4000\n"
      << "#\tDefaultSize\t1\n"
      << "#\tFieldPrefix\t1\tNGC \n"
      << "#\tFieldPrefix\t2\tIC \n"
      << "#\tFieldPrefix\t3\tM \n"
      << "#\tFieldLabel\t1\tNames\n"
      << "#\tFieldLabel\t2\tSize\n"
      << "#\tFieldLabel\t3\tSecondSize\n"
      << "#\tFieldLabel\t4\tAngle\n";
  for (TypeEntry const& t : kTypes) {
    out << "#\tTypeName\t" << t.index << "\t" << t.name << "\n"
        << "#\tTypeColour\t" << t.index << "\t" << t.red << "\t" << t.green << "\t" << t.blue << "\n";
  }
  for (std::string const& line : lines) out << line;
  out.close();
  if (!out) {
    std::fprintf(stderr, "build_deep_sky: cannot write %s\n", textPath);
    return 1;
  }
  std::printf("%zu objects kept, %ld dropped; per type index:", lines.size(), dropped);
  for (auto const& [type, count] : perType) std::printf(" %d:%ld", type, count);
  std::printf("\n");
  return 0;
}

int Convert(char const* textPath, char const* filePath) {
  try {
    LFile input{std::string(textPath)};
    auto source = std::make_unique<LFileStream>(input);
    source->OpenDataFork(fsRdPerm);
    TCustomConverter converter(source.release());
    LFile output{std::string(filePath)};
    try {
      converter.DoConversion(&output);
    } catch (LException const& e) {
      converter.HandleCatch(static_cast<short>(e.GetErrorCode()));
      return 1;
    }
    std::printf("%ld objects converted into %s\n", converter.GetDataLines(), filePath);
  } catch (LException const& e) {
    TCustomConverter::HandleCatchStatic(static_cast<short>(e.GetErrorCode()), TCustomConverter::GetLineReached());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_deep_sky <OpenNGC.kscat> <catalogue text> <catalogue file>\n");
    return 1;
  }
  if (const int status = WriteText(argv[1], argv[2]); status != 0) return status;
  return Convert(argv[2], argv[3]);
}
