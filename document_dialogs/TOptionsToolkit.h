#pragma once
// The toolkit's answers to what the option sets and the option manager ask of it
// (document/TOptionsToolkitServices.h): the toolkit's controls, check boxes, colour swatches
// and sliders, the options dialog of the layouts, and the menus of the current menu bar.

#include "document/TOptionsToolkitServices.h"

class TOptionsToolkit : public TOptionsToolkitServices {
 public:
  // Installs the toolkit's answers for the whole run (at start-up, with the other services).
  static void Install();

  bool IsPaneOfKind(const LPane* pane, EPaneKind kind) override;
  RGBColor GetSwatchColour(const LPane* swatch) override;
  void SetSwatchColour(LPane* swatch, const RGBColor& colour) override;
  bool GetMessageColour(const TMessage& message, RGBColor& outColour) override;
  double GetSliderValue(const LPane* slider) override;
  void SetSliderValue(LPane* slider, double value) override;
  double GetSliderLeftValue(const LPane* slider) override;
  void SetSliderLeftValue(LPane* slider, double value) override;

  LWindow* MakeSettingsDialog(SInt16 dialogID, TSituation* situation, SInt32 optionsID) override;
  bool IsSettingsDialog(const LWindow* window) override;
  void SetSheetParent(LWindow* dialog, LWindow* parent) override;

  bool HasMenuBar() override;
  bool HasMenu(EMenu menu) override;
  SInt16 CountMenuItems(EMenu menu) override;
  void InsertMenuCommand(EMenu menu, const LStr255& text, SInt32 command, SInt16 afterItem) override;
  void InsertMenuSeparator(EMenu menu, SInt16 afterItem) override;
  void RemoveMenuItem(EMenu menu, SInt16 item) override;
  SInt32 GetMenuItemCommand(EMenu menu, SInt16 item) override;
  SInt16 GetMenuItemOfCommand(EMenu menu, SInt32 command) override;
  bool IsMenuSeparator(EMenu menu, SInt16 item) override;
  std::string GetMenuItemText(EMenu menu, SInt16 item) override;
  void InvalMenuBar() override;
  bool GivesAWayIn(SInt32 command) override;
};
