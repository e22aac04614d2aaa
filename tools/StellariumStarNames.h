#pragma once
// The proper names of stars that the IAU has approved, read from the western sky culture of
// the stellarium-data package: star_names.fab ("HIP|_("Name") references", under a comment
// line "# Constellation (Abr)" for each constellation) and reference.fab ("number|description|
// address"). A name counts when one of its references is the IAU's own: a description that
// names the IAU (its Working Group on Star Names' catalogue, its naming campaigns) or an
// address on iau.org. Every other name of the file (older catalogues, atlases, lore) is left
// out, so that one star carries one name and one name one star.

#include <map>
#include <string>

#include "tools/CelestialStarNames.h"

struct IAUStarName {
  std::string utf8;           // as the file spells it
  std::string constellation;  // the IAU abbreviation of the section it stands in
};

struct IAUStarNames {
  std::map<long, IAUStarName> byHip;
  // Names the file gives a second star (kept on the first) and IAU names of a star that
  // already has one (the first kept): how many were left out.
  int secondStars = 0;
  int secondNames = 0;
};

// False with the reason when either file cannot be read or holds no IAU reference.
bool ReadIAUStarNames(const std::string& starNamesPath, const std::string& referencesPath, IAUStarNames& names,
                      std::string& error);

// Makes the IAU's names the only proper names of the designations: every other proper name
// is cleared, and each IAU name (in Mac Roman, transliterated) goes to its star, which gets
// an entry of its own with the section's constellation when it had none. Answers how many
// names could not be written in Mac Roman and were left out.
int UseIAUProperNames(const IAUStarNames& iau, std::map<long, CelestialStarName>& names);
