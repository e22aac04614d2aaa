#pragma once
// TGuidePartItem: the common part of a coordinate guide's check-box rows in the options tree.
// Each row stands for one part that the guide draws (grid, equator, meridian, poles, the
// three-dimensional guides, and the equatorial and ecliptic guides' own parts) under a name
// of string list 10167 that the guide's option set chose. Its check box shows the part's
// switch value (a switch fading out already shows cleared); a click sends the one key of
// string list 10101 through the situation as an undoable change (undo text item 56), and the
// check box follows when the option set broadcasts 13000.

#include "options/TCustomNameItem.h"

class TGuideOptionsBase;

class TGuidePartItem : public TCustomNameItem {
 public:
  ~TGuidePartItem() override;

  // The name, translated as option names are; no extras.
  void GetItemNameForDisplay(LStr255& outName) const override;
  bool GetOptionOn() const override;
  // Changes nothing itself: the situation applies the change to the guide's option set.
  void SetOptionOn(bool on) override;
  void ListenToMessage(const TMessage* message) override;

  SInt16 GetKey() const { return fKey; }

 protected:
  // key: of string list 10101. Rows have neither settings nor a brightness slider.
  TGuidePartItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name,
                 SInt32 sortOrder, SInt16 key);
  // The part's switch value in the row's option set.
  virtual bool ReadPart(const TGuideOptionsBase& options) const = 0;
  TGuideOptionsBase* GuideOptions() const;

  SInt16 fKey;
};
