#pragma once
// The panorama the user chose for each named place of each body. The location list stores
// a choice here for a listed city; the horizon set-up asks here for the panorama of the
// observer's nearest city before its other rules. One table per application, kept in a
// value-list file of the preferences folder and sent to a dome's render machines.
//
// Place names are the city and the country joined by ": " (as the location list builds
// them); a place given with a comma ("Toronto, Canada") means the same place as with the
// colon ("Toronto: Canada").
//
// Value-list form, for the k-th body with associations (k = 1, 2, ... in the order of the
// bodies' English names, by bytes), with P, E and I items 4, 5 and 6 of string list 10176:
//   P k E          "<body name>, 1, <number of items>"
//   P k I _ j      "<place name>, <panorama name>"      for j = 1 .. number of items

#include <map>
#include <vector>

#include "foundation/strings/LString.h"

class LFile;
class TValueList;

class TPanoLocationAssociation {
 public:
  // One association: a place and its panorama.
  struct TPanoramaItem {
    LStr255 fPlaceName;
    LStr255 fPanoramaName;
  };
  // Sends a value list of preferences to the render machines of a dome.
  using PrefsSender = void (*)(TValueList* prefs);

  TPanoLocationAssociation() = default;
  virtual ~TPanoLocationAssociation();

  // True, with the item (valid until the table changes), when the place has a panorama.
  bool DoesLocationHaveAssociatedPano(const LStr255& body, const LStr255& place, TPanoramaItem*& item);
  // Sets the place's panorama; an empty panorama name removes the association.
  void AddPanoLocationAssociation(const LStr255& body, const LStr255& place, const LStr255& panorama);
  // True when an association was removed.
  bool RemovePanoLocationAssociation(const LStr255& body, const LStr255& place);

  // True when at least one body entry was written.
  bool WritePanoLocationAssociationsToValueList(TValueList* list) const;
  // Adds the associations of the list to the table; a body's items are added from its last
  // to its first.
  void ReadPanoLocationAssociationsFromValueList(TValueList* list);

  // Writes the table's file safely (also when empty) and sends it to the render machines.
  void WritePanoLocationAssociations();
  // Reads the file when it exists; an unreadable file leaves the table as it was.
  void ReadPanoLocationAssociations();
  // The table's file in the preferences folder; with create the folder is made.
  static bool GetAssociationsFile(LFile& file, bool create);

  // The associations of a body in their order (empty when none).
  const std::vector<TPanoramaItem>& GetItems(const LStr255& body) const;

  // Installed by the control panels; without one nothing is sent.
  static void SetPrefsSender(PrefsSender sender);

 private:
  struct ByteOrder {
    bool operator()(const LStr255& a, const LStr255& b) const { return a < b; }
  };
  std::map<LStr255, std::vector<TPanoramaItem>, ByteOrder> fTable;
};
