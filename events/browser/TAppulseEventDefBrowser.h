#pragma once
// TAppulseEventDefBrowser ('apDB'): the list of the appulse definitions in the appulse
// search's settings, one TAppulseEventDefItem a row: a check box that switches the
// definition on or off for every window's next search, and its description. Made from a
// layout, it reads the definitions file when no search has yet.

#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItem.h"

class TAppulseEventDef;

class TAppulseEventDefItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kEnabledColumn = 'IclE';
  static constexpr DataBrowserPropertyID kDescriptionColumn = 'Desc';

  explicit TAppulseEventDefItem(TAppulseEventDef* definition);

  TAppulseEventDef* GetDefinition() const { return fDefinition; }
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;

 private:
  TAppulseEventDef* fDefinition;  // not owned: the shared list's
};

class TAppulseEventDefBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'apDB';

  explicit TAppulseEventDefBrowser(LStream* stream);
  TAppulseEventDefBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                          LCommander* superCommander);
  ~TAppulseEventDefBrowser() override;

  void FinishCreateSelf() override;
  // One row a definition, in the list's order, in place of the rows there were.
  void AddAppulseEventDefinitions(TArray<TAppulseEventDef*>* definitions);
};
