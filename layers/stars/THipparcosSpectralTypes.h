#pragma once
// The catalogued spectral types of the Hipparcos stars ("M1-M2Ia-Iab"), from the spectral-type
// file of the data folder (string list 10065 item 15), big-endian:
//   0  u32 n: the file lists the HIP numbers 0 to n - 1;
//   4  u32 t: the number of distinct types;
//   8  n u16, one a HIP number: its type, 1 to t (0 none);
//      t u32: byte offset (from the start of the file) of each type's text;
//      the texts: Pascal strings (a length byte, then Mac Roman bytes).
// The file is read in place, a few bytes a look-up, and never past its end.

#include <map>
#include <string>
#include <vector>

#include "layers/stars/TDataStream.h"

class LStr255;

class THipparcosSpectralTypes {
 public:
  static constexpr long kHeaderLength = 8;
  static constexpr long kMostTypes = 65535;

  // The catalogued type of the HIP number; false, with `type` empty, for a number without
  // one, a part of the file that lies past its end, or no file.
  static bool GetSpectralType(long hip, LStr255& type);

  // The bytes of a spectral-type file for the types by HIP number (Mac Roman, at most 255
  // bytes each: a longer one is cut); empty types are left out. Empty when the types are
  // more than kMostTypes.
  static std::vector<unsigned char> MakeFile(std::map<long, std::string> const& types);

  static TDataStream fFile;
};
