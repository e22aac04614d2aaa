#pragma once
// The parameter sets of one galaxy data set: one a morphological type from -10 to 29, read
// from the data set's file in its folder of the data folder (defaults without it). When the
// sets were modified they are written back at destruction, through a temporary file beside
// the data set's file that then takes its place; a missing file is not created.

#include <array>
#include <memory>

#include "foundation/strings/LString.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"

class TGalacticDrawingData {
 public:
  static constexpr int kSlots = 40;  // types -10 to 29

  explicit TGalacticDrawingData(LStr255 const& dataSetName);
  // Reads the sets from that file (none: defaults) and writes them back there.
  TGalacticDrawingData(LStr255 const& dataSetName, std::string const& filePath);
  ~TGalacticDrawingData();

  // The set of a type: 99 takes type 5's, others are clamped to -10..29.
  TGalacticParameterSet* GetParameterSet(signed char type);
  static int SlotOf(int type);

  bool fModified = false;
  LStr255 fName;

 private:
  void Read();
  void WriteBack();

  std::string fFilePath;
  std::array<std::unique_ptr<TGalacticParameterSet>, kSlots> fSets;
};
