#pragma once
// A field view of four sub-fields for the field views' tests and benchmark: hours, minutes,
// seconds and hundredths of the bound situation's time of day (UT), each drawn as text on
// its highlight.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/geometry/FPoint.h"
#include "framework/LTabGroup.h"
#include "render/TOstrelGDI.h"
#include "scene/TFieldView.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TField.h"

namespace fieldviewtest {

inline SPaneInfo Pane(SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = true;
  return info;
}

// One part of the time of day: its value lives in the view's cache.
class ClockField : public TField {
 public:
  ClockField(const SPaneInfo& info, LCommander* super, int* value, int limit)
      : TField(info, super), fValue(value), fLimit(limit) {}
  bool AddOne() override {
    *fValue = (*fValue + 1) % fLimit;
    return true;
  }
  bool SubtractOne() override {
    *fValue = (*fValue + fLimit - 1) % fLimit;
    return true;
  }
  void DrawSelf() override {
    CheckHighlight();
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02d", *fValue);
    LStr255 text(digits);
    Rect frame;
    CalcLocalFrameRect(frame);
    // Plain text in the field's colour (the LCD pictures need a data folder).
    const RGBColor ink = IsTarget() ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : RGBColor{0, 0, 0};
    gGDI.TextName(LStr255("Geneva"));
    gGDI.TextSize(11);
    gGDI.RGBForeColor(&ink);
    gGDI.DrawJustifiedString(FPoint((frame.top + frame.bottom) / 2.0f + 4.0f, (frame.left + frame.right) / 2.0f), text, 2);
  }
  bool DoKey(char c, bool newEntry) override {
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    const int typed = newEntry ? digit : *fValue * 10 + digit;
    *fValue = typed < fLimit ? typed : digit;
    return true;
  }
  int* fValue;
  int fLimit;
};

// Hours, minutes, seconds and hundredths of the bound situation's time of day (UT).
class ClockView : public TFieldView {
 public:
  explicit ClockView(LCommander* super) : TFieldView(Pane(160, 24), SViewInfo(), super, true, false) {
    fGroup = new LTabGroup(this);
    const int limits[4] = {24, 60, 60, 100};
    for (int i = 0; i < 4; ++i) {
      SPaneInfo info = Pane(30, 18);
      info.left = 5 + 36 * i;
      info.top = 3;
      info.paneID = 'Clk0' + i;
      fFields[i] = new ClockField(info, fGroup, &fCache[i], limits[i]);
      fFields[i]->PutInside(this);
    }
  }
  void WriteCache(bool endOfEdit) override {
    fWrites.push_back(endOfEdit);
    TSituation* situation = GetSituation();
    if (situation == nullptr) return;
    const double jd = situation->GetTime()->GetJulianDate();
    const double midnight = std::floor(jd - 0.5) + 0.5;
    const double seconds = fCache[0] * 3600.0 + fCache[1] * 60.0 + fCache[2] + fCache[3] / 100.0;
    situation->GetTime()->SetJulianDate(midnight + seconds / kSecondsPerDay);
  }
  void LoadCache() override {
    ++fLoads;
    TSituation* situation = GetSituation();
    if (situation == nullptr) return;
    const double jd = situation->GetTime()->GetJulianDate();
    const double midnight = std::floor(jd - 0.5) + 0.5;
    long hundredths = std::lround((jd - midnight) * kSecondsPerDay * 100.0);
    fCache[3] = int(hundredths % 100);
    hundredths /= 100;
    fCache[2] = int(hundredths % 60);
    fCache[1] = int(hundredths / 60 % 60);
    fCache[0] = int(hundredths / 3600);
  }
  void LoadCacheFromValueList(TValueList*) override {}
  std::string Shown() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", fCache[0], fCache[1], fCache[2], fCache[3]);
    return text;
  }

  int fCache[4] = {0, 0, 0, 0};
  ClockField* fFields[4];
  LTabGroup* fGroup;
  std::vector<bool> fWrites;
  int fLoads = 0;
};

}  // namespace fieldviewtest
