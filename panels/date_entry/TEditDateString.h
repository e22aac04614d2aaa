#pragma once
// A part of a date entry with two states shown as two texts: the era (BC, AD) and the half
// of the day (AM, PM). Any step, click or wheel notch toggles it.

#include "panels/date_entry/TEditDateField.h"

class TEditDateString : public TEditDateField {
 public:
  // firstText is shown for the value 0, secondText for 1.
  TEditDateString(const SPaneInfo& info, LCommander* superCommander, const LStr255& firstText,
                  const LStr255& secondText, SInt32 value, SInt32 message);
  ~TEditDateString() override;

  // The lowest bit of the value; a change shows its text and is broadcast.
  void SetValue(SInt32 value) override;
  void AddOne() override;
  void SubtractOne() override;

 private:
  LStr255 fFirstText;
  LStr255 fSecondText;
};
