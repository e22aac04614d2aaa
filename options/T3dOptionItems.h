#pragma once
// The rows of the 3D galaxy layer in the options tree: the layer's own row, which opens onto
// two rows of its own (TTullyGroup), the row of the catalogue cube (TBoxAroundDatasetItem)
// and the images row (TShowImagesItem). Each small row switches its setting as one undoable
// change of the situation and is dimmed while the layer's row is off.

#include "options/TOptionObjectItem.h"

class T3dOptions;

// The layer's row: an option row that can be expanded.
class TTullyGroup : public TOptionObjectItem {
 public:
  static constexpr SInt32 kChildGroup = 8100;
  TTullyGroup(TSituation* situation, T3dOptions* options);
  ~TTullyGroup() override;
  bool IsContainer() const override { return true; }
};

// A switch of the 3D options under the layer's row: its name (string list 10167), its key
// (string list 10130).
class T3dSwitchItem : public TOptionObjectItem {
 public:
  T3dSwitchItem(TSituation* situation, T3dOptions* options, SInt16 nameItem, SInt16 key);
  ~T3dSwitchItem() override;

  void GetOptionName(LStr255& outName) const override;
  bool ParentIsOn() const override;
  bool HasSettings() const override { return false; }
  bool HasLabel() const override { return false; }
  void SetOptionOn(bool on) override;

 protected:
  T3dOptions* Options() const;

 private:
  SInt16 fNameItem;
  SInt16 fKey;
};

class TBoxAroundDatasetItem : public T3dSwitchItem {
 public:
  TBoxAroundDatasetItem(TSituation* situation, T3dOptions* options);
  ~TBoxAroundDatasetItem() override;
  bool GetOptionOn() const override;
};

class TShowImagesItem : public T3dSwitchItem {
 public:
  TShowImagesItem(TSituation* situation, T3dOptions* options);
  ~TShowImagesItem() override;
  bool GetOptionOn() const override;
};

// The row maker of the 3D options ('3dOp'): the layer's row in its own group (4000), the
// two switch rows when the layer's row is opened (group 8100).
class TDataBrowser;
class TOptionItem;
class TOptions;
void Add3dOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                     TOptionItem* parent);
