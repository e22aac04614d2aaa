#pragma once
// The user's equipment lists as value lists: every value of an item under a key of its kind
// label, its number (from 1, without gaps within a kind) and the field's name, so that the
// items of several kinds can share one list. Eyepieces and cameras store the names of their
// telescope, Barlow lens and focal reducer and find them again by name (ASCII letters of
// either case match) in the lists they are given.
//
// The lists of kinds 1 to 9 are files of their own; reading goes through the whole-text
// reader, so a file cut short or damaged is refused rather than read in part.

#include <memory>
#include <string>
#include <vector>

#include "equipment/TEquipment.h"

class LFile;
class TBarlow;
class TFocalReducer;
class TTelescope;
class TValueList;

namespace EquipmentLists {

// kind label + number + field name (string list 10183, item field).
void CreateLabel(const TEquipment& item, short field, long number, LStr255& key);

// The default item of a kind (a plain item of other equipment for any other kind).
std::unique_ptr<TEquipment> CreateDefaultItem(long kind);

// Writes the item's values under its number.
void WriteItem(const TEquipment& item, TValueList& list, long number);
// Reads the item's values stored under its number; true when any was found.
bool ReadItem(TEquipment& item, const TValueList& list, long number);

// Writes the items under consecutive numbers from first; the number after the last.
long WriteEquipmentToValueList(TValueList& list, const std::vector<const TEquipment*>& items, long first = 1);

// The lists in which eyepieces and cameras look up their stored links; a null list is not
// looked in.
struct Associations {
  const std::vector<std::unique_ptr<TTelescope>>* telescopes = nullptr;
  const std::vector<std::unique_ptr<TBarlow>>* barlows = nullptr;
  const std::vector<std::unique_ptr<TFocalReducer>>* reducers = nullptr;
};
// The items of a kind numbered 1, 2, ... until the first number of which nothing is stored.
std::vector<std::unique_ptr<TEquipment>> ReadEquipmentFromValueList(const TValueList& list, long kind,
                                                                     const Associations& associations);

// The items of the user's list of a kind (1 to 9), in display order.
std::vector<const TEquipment*> UserList(long kind);
// Appends the items (of the kind's class) to the user's list of the kind.
void AppendToUserList(long kind, std::vector<std::unique_ptr<TEquipment>> items);

// Takes the item out of the user's list of the kind (1 to 9) and hands it over; null when it
// is not in that list.
std::unique_ptr<TEquipment> TakeFromUserList(long kind, const TEquipment* item);
// A new item of the item's kind with its values, notes and colour (no lens links): what the
// user's list receives from a catalogue, which keeps its own.
std::unique_ptr<TEquipment> CopyItem(const TEquipment& item);

// Reads a list file of a kind into the user's list (appending); the user's Barlow lenses and
// reducers serve for the links. False, with the reason, when the file exists but does not
// read as a whole value list; the list is then unchanged.
bool ReadEquipmentFile(long kind, LFile& file, std::string& reason);
// Writes the user's list of a kind into the file through a temporary file exchanged with
// it, so that the file is replaced in one step; false when it could not be written.
bool WriteEquipmentFile(long kind, LFile& file);

// The kinds in the order they are read at start-up (lenses before what carries them) and
// written.
constexpr long kReadOrder[] = {1, 3, 4, 2, 5, 8, 6, 7, 9};
constexpr long kWriteOrder[] = {1, 2, 3, 4, 5, 8, 6, 7, 9};

}  // namespace EquipmentLists
