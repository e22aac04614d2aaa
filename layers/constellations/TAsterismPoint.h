#pragma once
// One end of an asterism line: a copy of the star's 28-byte Hipparcos/Tycho record and the
// star's name as the file gives it.
//
// A descriptor takes one of three forms, tried in order: the record form (item 16 of string
// list 10117, 56 lowercase hexadecimal digits, a blank, the name), the number form (items 1,
// 2 and 3 each followed by a number, then the name) and the name form (the name alone).
// Names are looked up through the hook the find panel installs; without it, or when the
// star is unknown, the point stays invalid.

#include <array>
#include <string>

class LStr255;
class TCartesian;
class TSituation;

class TAsterismPoint {
 public:
  static constexpr int kRecordLength = 28;
  using Record = std::array<unsigned char, kRecordLength>;
  // Finds a Hipparcos/Tycho star by name (Mac Roman): its record, true; false when unknown.
  using FindStarByName = bool (*)(const std::string& name, Record& record);
  static FindStarByName sFindStarByName;

  TAsterismPoint() = default;
  virtual ~TAsterismPoint() = default;

  // Parses a descriptor; resolvedByName is cleared, then set when a look-up by name found the
  // star.
  void Initialize(LStr255& descriptor, unsigned char& resolvedByName);
  // The record form of a valid point (tag, 56 digits, a blank, the name); the name alone for
  // an invalid one.
  void GetFullDescriptor(LStr255& descriptor) const;
  // The record's J2000 unit vector; false (out untouched) for an invalid point.
  bool GetUnitVector(TCartesian& out) const;
  // The star's direction as the situation's star layer draws it: seen from the observer
  // (J2000, parsecs from the Sun, of length observerDistance) far from the Sun, moved by
  // its proper motion when the star options ask for it, else the catalogue place. False
  // (out untouched) for an invalid point. (TAsterismDrawing.cpp)
  bool GetXYZ(TCartesian const& observer, double observerDistance, TCartesian& out, TSituation* situation) const;

  bool IsValid() const { return fValid; }
  const Record& GetRecord() const { return fRecord; }
  const std::string& GetName() const { return fName; }

 private:
  bool LookUp(unsigned char& resolvedByName);

  Record fRecord{};
  std::string fName;  // Mac Roman
  bool fValid = false;
};
