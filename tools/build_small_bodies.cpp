// Writes the data folder's supplemental catalogues of small bodies:
//   build_small_bodies asteroids <asteroids.dat> <out>    fixed-column asteroid lines
//   build_small_bodies comets <comets.dat> <out>          fixed-column comet lines
//   build_small_bodies satellites <satellites.dat> <out>  titled two-line sets
// The asteroid and comet lists are the JPL small-body database exports of kstars-data (JSON:
// "fields" names the columns, "data" holds one array of values a body). The satellites are
// gpredict's list of named sets ("NAME=", "TLE1=", "TLE2=" lines a satellite).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::optional<std::string>>;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The "fields" names and the "data" rows of a small-body export; values are kept as text,
// null as no value.
class SmallBodyTable {
 public:
  explicit SmallBodyTable(const std::string& text) : fText(text) {
    fAt = Find("\"fields\"");
    Expect(':');
    for (const auto& name : Array()) fColumns[name.value_or("")] = fFields++;
    fAt = Find("\"data\"");
    Expect(':');
    Expect('[');
    while (Peek() != ']') {
      fRows.push_back(Array());
      if (Peek() == ',') ++fAt;
    }
  }
  const std::vector<Row>& Rows() const { return fRows; }
  // The value of a column in a row, or the empty string for null.
  std::string Get(const Row& row, const std::string& column) const {
    const auto it = fColumns.find(column);
    if (it == fColumns.end()) throw std::runtime_error("no column " + column);
    if (it->second >= row.size() || !row[it->second]) return "";
    return *row[it->second];
  }

 private:
  size_t Find(const std::string& what) {
    const size_t at = fText.find(what);
    if (at == std::string::npos) throw std::runtime_error("no " + what);
    return at + what.size();
  }
  char Peek() {
    while (fAt < fText.size() && std::isspace(static_cast<unsigned char>(fText[fAt]))) ++fAt;
    if (fAt >= fText.size()) throw std::runtime_error("the text ends early");
    return fText[fAt];
  }
  void Expect(char c) {
    if (Peek() != c) throw std::runtime_error(std::string("expected ") + c + " at byte " + std::to_string(fAt));
    ++fAt;
  }
  std::optional<std::string> Value() {
    if (Peek() == '"') {
      ++fAt;
      std::string out;
      while (fAt < fText.size() && fText[fAt] != '"') {
        if (fText[fAt] == '\\' && fAt + 1 < fText.size()) ++fAt;
        out += fText[fAt++];
      }
      ++fAt;
      return out;
    }
    const size_t start = fAt;
    while (fAt < fText.size() && fText[fAt] != ',' && fText[fAt] != ']') ++fAt;
    std::string word = fText.substr(start, fAt - start);
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.pop_back();
    if (word == "null") return std::nullopt;
    return word;
  }
  Row Array() {
    Row row;
    Expect('[');
    while (Peek() != ']') {
      row.push_back(Value());
      if (Peek() == ',') ++fAt;
    }
    ++fAt;
    return row;
  }

  const std::string& fText;
  size_t fAt = 0;
  size_t fFields = 0;
  std::map<std::string, size_t> fColumns;
  std::vector<Row> fRows;
};

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Places text at a 1-based column, cut at the field's width.
void Put(std::string& line, size_t column, const std::string& text, size_t width) {
  for (size_t k = 0; k < text.size() && k < width && column - 1 + k < line.size(); ++k) line[column - 1 + k] = text[k];
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "     1 Ceres (A801 AA)" gives the number 1 and the name "Ceres"; "(2010 AB)" alone gives
// the designation as the name.
void SplitAsteroidName(const std::string& full, long& number, std::string& name) {
  std::string rest = Trim(full);
  number = 0;
  if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) {
    number = std::atol(rest.c_str());
    rest = Trim(rest.substr(rest.find(' ') == std::string::npos ? rest.size() : rest.find(' ')));
  }
  const size_t open = rest.find('(');
  name = open == std::string::npos || open == 0 ? rest : Trim(rest.substr(0, open));
  if (open == 0) name = Trim(rest.substr(1, rest.find(')') - 1));
}

// Calendar date (yyyymmdd) of a modified Julian date at 0 h (Meeus, chapter 7).
std::string CalendarOfMJD(double mjd) {
  const double jd = mjd + 2400000.5 + 0.5;
  const long Z = long(std::floor(jd));
  long A = Z;
  if (Z >= 2299161) {
    const long alpha = long((Z - 1867216.25) / 36524.25);
    A = Z + 1 + alpha - alpha / 4;
  }
  const long B = A + 1524;
  const long C = long((B - 122.1) / 365.25);
  const long D = long(365.25 * C);
  const long E = long((B - D) / 30.6001);
  const long day = B - D - long(30.6001 * E);
  const long month = E < 14 ? E - 1 : E - 13;
  const long year = month > 2 ? C - 4716 : C - 4715;
  char text[64];
  std::snprintf(text, sizeof text, "%04ld%02ld%02ld", year, month, day);
  return text;
}

int WriteAsteroids(const std::string& source, const std::string& out) {
  const std::string text = ReadFile(source);
  SmallBodyTable table(text);
  std::ofstream file(out, std::ios::binary);
  size_t written = 0;
  for (const Row& row : table.Rows()) {
    const std::string e = table.Get(row, "e"), a = table.Get(row, "a"), epoch = table.Get(row, "epoch_mjd");
    if (e.empty() || a.empty() || epoch.empty()) continue;  // no closed orbit to place it on
    long number = 0;
    std::string name;
    SplitAsteroidName(table.Get(row, "full_name"), number, name);
    std::string line(181, ' ');
    Put(line, 1, Format("%6.0f", double(number)), 6);
    Put(line, 8, name, 19);
    const std::string H = table.Get(row, "H"), diameter = table.Get(row, "diameter");
    if (!H.empty()) Put(line, 42, Format("%6.2f", std::atof(H.c_str())), 6);
    if (!diameter.empty()) Put(line, 60, Format("%5.1f", std::atof(diameter.c_str())), 5);
    Put(line, 107, CalendarOfMJD(std::atof(epoch.c_str())), 8);
    Put(line, 116, Format("%10.6f", std::atof(table.Get(row, "ma").c_str())), 10);
    Put(line, 127, Format("%10.6f", std::atof(table.Get(row, "w").c_str())), 10);
    Put(line, 138, Format("%10.6f", std::atof(table.Get(row, "om").c_str())), 10);
    Put(line, 149, Format("%9.6f", std::atof(table.Get(row, "i").c_str())), 9);
    Put(line, 159, Format("%10.8f", std::atof(e.c_str())), 10);
    Put(line, 170, Format("%12.8f", std::atof(a.c_str())), 12);
    file << line << '\n';
    ++written;
  }
  std::cout << "build_small_bodies: " << written << " asteroids\n";
  return written > 0 ? 0 : 1;
}

// "C/1995 O1 (Hale-Bopp)" gives the name "Hale-Bopp" and the designation "C/1995 O1";
// "2P/Encke" the name "Encke" and "2P"; "P/2019 A4" the designation as the name.
void SplitCometName(const std::string& full, std::string& name, std::string& designation) {
  const std::string rest = Trim(full);
  const size_t open = rest.find('(');
  if (open != std::string::npos) {
    designation = Trim(rest.substr(0, open));
    name = Trim(rest.substr(open + 1, rest.find(')', open) - open - 1));
    return;
  }
  const size_t slash = rest.find('/');
  if (slash != std::string::npos && slash > 0 && std::isdigit(static_cast<unsigned char>(rest[0])) &&
      slash + 1 < rest.size()) {
    designation = rest.substr(0, slash + 1 == rest.size() ? slash : slash);
    name = Trim(rest.substr(slash + 1));
    return;
  }
  name = rest;
  designation.clear();
}

int WriteComets(const std::string& source, const std::string& out) {
  const std::string text = ReadFile(source);
  SmallBodyTable table(text);
  std::ofstream file(out, std::ios::binary);
  size_t written = 0;
  // Brightest first (by the total magnitude M1, those without one last): the program reads
  // only the first comets of the file, 600 by default.
  std::vector<const Row*> rows;
  for (const Row& row : table.Rows()) rows.push_back(&row);
  auto brightness = [&](const Row* row) {
    const std::string m1 = table.Get(*row, "M1");
    return m1.empty() ? 99.0 : std::atof(m1.c_str());
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) { return brightness(a) < brightness(b); });
  for (const Row* sorted : rows) {
    const Row& row = *sorted;
    const std::string e = table.Get(row, "e"), q = table.Get(row, "q"), tp = table.Get(row, "tp");
    if (e.empty() || q.empty() || tp.empty()) continue;
    std::string name, designation;
    SplitCometName(table.Get(row, "full_name"), name, designation);
    if (name.empty()) name = designation;
    std::string line(164, ' ');
    Put(line, 6, name, 28);
    const std::string M1 = table.Get(row, "M1"), M2 = table.Get(row, "M2"), epoch = table.Get(row, "epoch.mjd");
    if (!M1.empty()) Put(line, 35, Format("%5.1f", std::atof(M1.c_str())), 5);
    if (!M2.empty()) Put(line, 41, Format("%6.1f", std::atof(M2.c_str())), 6);
    Put(line, 49, Format("%9.7f", std::atof(e.c_str())), 9);
    Put(line, 59, Format("%11.8f", std::atof(q.c_str())), 11);
    Put(line, 71, Format("%11.6f", std::atof(table.Get(row, "om").c_str())), 11);
    Put(line, 83, Format("%9.5f", std::atof(table.Get(row, "w").c_str())), 9);
    Put(line, 93, Format("%9.5f", std::atof(table.Get(row, "i").c_str())), 9);
    Put(line, 103, Format("%14.6f", std::atof(tp.c_str())), 14);
    if (!epoch.empty()) Put(line, 118, Format("%11.1f", std::atof(epoch.c_str()) + 2400000.5), 11);
    // The list gives no slope of the magnitude: the usual 10 (2.5 log r for the nucleus and
    // coma together).
    Put(line, 130, Format("%6.2f", 10.0), 6);
    Put(line, 137, designation, 13);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    file << line << '\n';
    ++written;
  }
  std::cout << "build_small_bodies: " << written << " comets\n";
  return written > 0 ? 0 : 1;
}

int WriteSatellites(const std::string& source, const std::string& out) {
  std::ifstream in(source);
  if (!in) throw std::runtime_error("cannot read " + source);
  std::ofstream file(out, std::ios::binary);
  std::string line, name, tle1;
  size_t written = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("NAME=", 0) == 0) {
      name = line.substr(5);
      tle1.clear();
    } else if (line.rfind("TLE1=", 0) == 0) {
      tle1 = line.substr(5);
    } else if (line.rfind("TLE2=", 0) == 0 && !name.empty() && tle1.size() == 69 && line.size() == 74) {
      file << name << '\n' << tle1 << '\n' << line.substr(5) << '\n';
      ++written;
      name.clear();
    }
  }
  std::cout << "build_small_bodies: " << written << " satellites\n";
  return written > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: build_small_bodies asteroids|comets|satellites <source> <out>\n";
    return 2;
  }
  try {
    const std::string kind = argv[1];
    if (kind == "asteroids") return WriteAsteroids(argv[2], argv[3]);
    if (kind == "comets") return WriteComets(argv[2], argv[3]);
    if (kind == "satellites") return WriteSatellites(argv[2], argv[3]);
    std::cerr << "build_small_bodies: unknown kind " << kind << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "build_small_bodies: " << error.what() << "\n";
    return 1;
  }
}
