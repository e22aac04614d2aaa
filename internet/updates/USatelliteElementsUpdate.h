#pragma once
// Current two-line element sets for the satellites, brought in with every data update.
//
// The shipped satellite catalogue is a snapshot whose sets soon grow too old to place their
// satellites (the sky leaves those out). A data update fetches the public GP element sets of
// CelesTrak (T. S. Kelso), the group of satellites one can see by eye (the address is item 2
// of string list 10342), into the data folder's second satellite catalogue (string list
// 10049, item 16). Read after the first, it gives a satellite of the same name the new set
// and adds the satellites the first lacks.
//
// CelesTrak signs nothing, so no signature can be checked; what is checked is everything
// else the other downloads are held to: the answer must be 2xx and whole (the transfer's own
// rules, within the internet preferences' memory bound), and every line of it must belong to
// a titled two-line set that is well formed (69 columns, lines numbered 1 and 2, their
// checksums, one catalogue number on both lines, a printable title of at most 24
// characters). Anything else (an error page, a cut answer, no sets) is refused whole. The
// sets go to a staging file beside the catalogue that replaces it by rename, so a failure
// leaves the catalogue as it was.

#include <string>

class UNetscape;

class USatelliteElementsUpdate {
 public:
  // The most bytes an answer may have; CelesTrak's visual group is about 25 KB.
  static constexpr std::size_t kMostBytes = 4 * 1024 * 1024;

  // Fetches and checks the sets and puts them in place. True when the catalogue was
  // replaced; sets then receives how many it holds. why receives the reason of a failure.
  static bool Refresh(UNetscape& internet, int& sets, std::string& why);

  // Whether the text is nothing but well-formed titled two-line sets (blank lines allowed
  // between them), and how many; why says what is wrong with the first bad line.
  static bool Validate(const std::string& text, int& sets, std::string& why);

  // The address the sets are fetched from: the services' override when set, else the
  // string list's, with CORVANTIS_UPDATE_SERVER in place of its scheme and host when set.
  static std::string Address();
  // The catalogue's path in the data folder; empty when there is no data folder.
  static std::string CataloguePath();
};
