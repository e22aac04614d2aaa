#pragma once
// TColourTableView: the 256 entries of a colour table (resource 1000 unless set) as a
// 16 x 16 grid of 9-pixel squares with black lines between them; the entry of value 0 is
// left unpainted. A missing table draws nothing at all. Created from layouts as 'TcoS'.

#include <optional>
#include <vector>

#include "framework/LControl.h"

class TColourTableView : public LControl {
 public:
  static constexpr UInt32 class_ID = 'TcoS';

  struct ColourTable {
    std::vector<std::pair<SInt16, RGBColor>> entries;  // value, colour
    SInt16 size = -1;  // the number of entries less 1
  };

  explicit TColourTableView(const SPaneInfo& paneInfo);
  explicit TColourTableView(LStream* stream);
  ~TColourTableView() override;

  void DrawSelf() override;

  void SetTableID(SInt16 id) { fTableID = id; }
  SInt16 GetTableID() const { return fTableID; }

  // Colour table resource id (resource type 'clut'), or none when it is missing or
  // shorter than its size field says.
  static std::optional<ColourTable> GetCTable(SInt16 id);

 protected:
  SInt16 fTableID = 1000;
};
