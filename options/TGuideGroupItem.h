#pragma once
// TGuideGroupItem: the container row of one coordinate guide in the options tree. It has no
// check box of its own; it shows the guide's settings button and brightness slider, and its
// text is the guide's name followed by the parts that are on (the option set's extras). When
// opened, the browser asks the option sets for the rows of its group type (the guide's own,
// 6000 to 6400), which only the guide's set answers.

#include "options/TCustomNameItem.h"

class TGuideOptionsBase;

class TGuideGroupItem : public TCustomNameItem {
 public:
  TGuideGroupItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name,
                  SInt32 sortOrder);
  ~TGuideGroupItem() override;

  bool IsContainer() const override { return true; }
  bool CanBeTurnedOnOff() const override { return false; }
  bool HasLabel() const override { return false; }
  void ListenToMessage(const TMessage* message) override;

  TGuideOptionsBase* GetGuideOptions() const { return fGuideOptions; }

 private:
  TGuideOptionsBase* fGuideOptions;  // not owned; the same set as the row's option set
};
