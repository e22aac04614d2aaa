#pragma once
// The rows of a custom catalogue layer with named object types in the options tree: the
// layer's row opens (TCustomGroup) onto its markers and images switches, when the catalogue
// has an images folder, and one switch per named type. Each switch is one undoable change of
// the situation and is dimmed while the layer's row is off. A catalogue with fewer than two
// named types keeps the single plain row.

#include "options/TOptionObjectItem.h"

class TCustomOptions;
class TDataBrowser;
class TOptionItem;
class TOptions;

class TCustomGroup : public TOptionObjectItem {
 public:
  TCustomGroup(SInt32 subGroupType, TSituation* situation, TCustomOptions* options);
  ~TCustomGroup() override;
  bool IsContainer() const override { return true; }
};

// What the switch rows share: the stored name and the parent's state.
class TCustomSwitchItem : public TOptionObjectItem {
 public:
  TCustomSwitchItem(TSituation* situation, TCustomOptions* options, SInt32 sortOrder, const LStr255& name);
  ~TCustomSwitchItem() override;
  void GetOptionName(LStr255& outName) const override;
  bool ParentIsOn() const override;
  bool HasLabel() const override { return false; }
  bool HasSettings() const override { return false; }

  static constexpr SInt32 kSwitchGroup = 7200;

 protected:
  TCustomOptions* Options() const;

 private:
  LStr255 fName;
};

class TCustomMarkersItem : public TCustomSwitchItem {
 public:
  TCustomMarkersItem(TSituation* situation, TCustomOptions* options);
  ~TCustomMarkersItem() override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
  // The set's markers message (20) redraws the row.
  void ListenToMessage(const TMessage* message) override;
};

class TCustomImagesItem : public TCustomSwitchItem {
 public:
  TCustomImagesItem(TSituation* situation, TCustomOptions* options);
  ~TCustomImagesItem() override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};

class TCustomSubItem : public TCustomSwitchItem {
 public:
  TCustomSubItem(TSituation* situation, TCustomOptions* options, const LStr255& typeName, SInt16 type);
  ~TCustomSubItem() override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
  SInt16 GetTypeIndex() const { return fType; }

 private:
  SInt16 fType;
};

// The row maker of the custom option sets ('CsOp').
void AddCustomOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                         TOptionItem* parent);
