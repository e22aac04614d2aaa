#pragma once
// The info layer in a sky view: an info handler whose layers record the text they draw
// (with fixed font metrics: ascent 11, descent 3, leading 2, 7 pixels a character) instead
// of drawing it, and the frames and blocks of the horizon picture and the dome form.

#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoLayer.h"
#include "platform/QuickDraw.h"
#include "selection/TInfoAtom.h"

namespace infotest {

struct DrawnText {
  int h, v;
  std::string text;
};

struct DomeBlock {
  std::vector<UInt32> types;
  FPoint where;
  SInt16 corner;
  std::vector<std::string> texts;  // each row's text as the block shows it
};

class RecordingInfoLayer : public TInfoLayer {
 public:
  using TInfoLayer::TInfoLayer;
  static constexpr int kCharWidth = 7;
  static constexpr SInt16 kAscent = 11, kDescent = 3, kLeading = 2;

  void Clear() {
    fTexts.clear();
    fCompassFrames.clear();
    fDomeBlocks.clear();
  }
  // Counts of frames that drew each goal line, over the program's life.
  static SInt32 ZoomGoalFrames() { return sNumTimes; }

  std::vector<DrawnText> fTexts;
  std::vector<FRect> fCompassFrames;
  std::vector<DomeBlock> fDomeBlocks;

 protected:
  void DrawTextAt(SInt16 h, SInt16 v, const LStr255& text) override {
    fTexts.push_back({h, v, ToStdString(text)});
  }
  SInt16 TextWidth(const LStr255& text) override { return SInt16(kCharWidth * text.Length()); }
  void GetTextMetrics(FontInfo& info) override {
    info.ascent = kAscent;
    info.descent = kDescent;
    info.leading = kLeading;
  }
  void DrawCompass(TScene*, const FRect& frame) override { fCompassFrames.push_back(frame); }
  void DrawDomeBlock(TScene* scene, const std::vector<std::unique_ptr<TInfoAtom>>& atoms, const RGBColor&, double,
                     FPoint where, double, SInt16 corner) override {
    DomeBlock block{{}, where, corner, {}};
    for (const auto& atom : atoms) {
      block.types.push_back(atom->GetType());
      LStr255 text;
      atom->GetDescriptorString(text, scene, true);
      block.texts.push_back(ToStdString(text));
    }
    fDomeBlocks.push_back(block);
  }
};

class RecordingInfoLH : public TInfoLH {
 public:
  TLayer* CreateNewLayer(TSituation* situation) override { return new RecordingInfoLayer(situation, this); }
};

}  // namespace infotest
