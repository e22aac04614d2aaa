#pragma once
// Helpers of the custom catalogue tests: a custom catalogue text converted in a scratch
// folder (which is also the program's temporary folder), and the file read back: its header,
// every object with the chunk it lies in, and its auxiliary record.

#include <memory>
#include <string>
#include <vector>

#include "layers/CustomHeader.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace custom_test {

struct Object {
  long raChunk;
  long strip;
  double ra;   // degrees, from the direction
  double dec;  // degrees
  long identifier;
  int labelField;  // 0-7
  int type;
  int magnitude;  // hundredths, -9999 none
  float firstSize, secondSize, angle;  // radians, -999 none
  bool hasAux;
  std::string auxText;
  // Where the auxiliary record says its object is.
  long auxOffset, auxRAChunk, auxStrip;
  long offsetInChunk;
};

struct Converted {
  std::unique_ptr<CustomHeader> header;
  std::vector<Object> objects;  // chunk by chunk, in file order within each chunk
};

class CustomCatalogue {
 public:
  CustomCatalogue();
  // The text converted into <scratch>/<name>.cvdata; throws what the conversion throws.
  std::string Convert(std::string const& text, std::string const& name = "c");
  // The converted file read back.
  Converted Read(std::string const& path) const;
  std::string Path(std::string const& name) const { return fFolder.PathTo(name); }
  std::string CacheFolder() const { return fFolder.PathTo("cache"); }

 private:
  testsupport::ScratchFolder fFolder;
  testsupport::ScopedEnv fCache;
};

}  // namespace custom_test
