#pragma once
// One town glow as a row of the source browser in the background settings: its switch in
// the check-box column 'OnOf', its name in 'Name' and its brightness as a bar in 'LPin'.
// Double-clicking opens the source's dialog; the remove request (120, also sent by the
// settings' remove button) asks the user and takes the source out of the handler's list.
// The row points to its source (the handler's) and forgets it once it is removed.

#include "ui/browser/TDataBrowserItem.h"

class LStr255;
class LWindow;
class TDistantLightPollutionSource;

class TDistantLightPollutionSourceItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kSwitchColumn = 'OnOf', kNameColumn = 'Name', kIntensityColumn = 'LPin';
  // The settings' buttons that need a selected row.
  static constexpr SInt32 kRemoveButton = 21411, kSelectionButton = 21413;

  explicit TDistantLightPollutionSourceItem(TDistantLightPollutionSource* source);
  ~TDistantLightPollutionSourceItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  // The remove and selection buttons of the panel that holds the browser follow whether the
  // browser has a selected row.
  virtual void UpdateButtons();

  TDistantLightPollutionSource* GetSource() const { return fSource; }
  // The brightness bar's range and value: 0 to 1000, the intensity times 1000.
  static SInt32 IntensityBarValue(double intensity);

  // The removal question (UModalDialogs::AskUser by default); tests answer it.
  using AskProc = SInt32 (*)(SInt16 alertType, SInt16 list, const LStr255& title, const LStr255& message,
                             SInt16 button1, SInt16 button2, SInt16 button3, LWindow* parent);
  static void SetAskProc(AskProc proc);

 private:
  // Asks, and on 'ok  ' takes the source out of the list; true when it went.
  bool RemoveSource();

  TDistantLightPollutionSource* fSource;  // not owned; null once removed
};
