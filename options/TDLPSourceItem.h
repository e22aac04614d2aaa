#pragma once
// TDLPSourceItem: one town glow as a row of the options tree, inside the town-glow row: its
// switch (fading in the row's situation, every sky redrawn, no undo) and its name; its
// settings are the town's own dialog. It is available while the town-glow row is on.

#include "options/TCustomNameItem.h"

class TBackgroundOptions;
class TDistantLightPollutionSource;

class TDLPSourceItem : public TCustomNameItem {
 public:
  TDLPSourceItem(TSituation* situation, TBackgroundOptions* options, TDistantLightPollutionSource* source);
  ~TDLPSourceItem() override;

  void GetOptionName(LStr255& outName) const override;
  bool ParentIsOn() const override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
  bool HasSettings() const override { return fSource != nullptr; }
  void ShowSettings() override;
  bool HasBrightnessSlider() const override { return false; }
  // Taken out of the tree: the row lets go of its town, which may already be gone.
  void HandleNotification(SInt32 notification) override;

  TDistantLightPollutionSource* GetSource() const { return fSource; }

 private:
  TDistantLightPollutionSource* fSource;  // the background handler's; null once taken out
};
