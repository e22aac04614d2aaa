#pragma once
// TOptionItem: a row of the options tree. It stands for a group of option sets (its group
// number: the option sets of that group add their rows under it when it opens) or, in the
// subclasses, for one option set or a part of one. Each row can show an on/off check box in
// the name column, a labels check box, a brightness slider, a settings button and an
// information button; this base answers "nothing to switch" for all of them.
//
// Columns: 'Name' (check box, then the name), 'lBri' (brightness), 'Labe' (labels check
// box) and 'Info' (information button, or a group's pop-up of stored views).
//
// The open or closed state of a container row is kept in the preferences value list under
// string list 10167 item 47 followed by the row's untranslated name.

#include "foundation/strings/LString.h"
#include "ui/browser/TDataBrowserItem.h"

class TSituation;

class TOptionItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kNameColumn = 'Name';
  static constexpr DataBrowserPropertyID kBrightnessColumn = 'lBri';
  static constexpr DataBrowserPropertyID kLabelColumn = 'Labe';
  static constexpr DataBrowserPropertyID kInfoColumn = 'Info';
  // The theme's small check box (metric 51), pixels.
  static constexpr SInt32 kSmallCheckboxWidth = 12;
  static constexpr SInt16 kNoSettings = 32767;
  // String list 10167: group names, row names and the open-state key prefix (item 47).
  static constexpr SInt16 kOptionNameStrings = 10167;
  static constexpr SInt16 kOpenStateKeyItem = 47;
  // String list 10155: the column titles; item 16 is also the labels check box's text.
  static constexpr SInt16 kColumnTitleStrings = 10155;
  static constexpr SInt16 kLabelTextItem = 16;

  TOptionItem(SInt32 sortOrder, TSituation* situation, SInt32 groupType);
  ~TOptionItem() override;

  // ---- What the options tree asks of its rows
  // Asks every option set of the situation, in its order, to add its rows for this row's
  // group number under this row; only while the row has no children.
  virtual void AddChildren();
  // The untranslated name, translated for display.
  virtual void GetItemNameForDisplay(LStr255& outName) const;
  virtual void GetOptionName(LStr255& outName) const;
  virtual bool CanBeTurnedOnOff() const { return true; }
  virtual bool ParentIsOn() const { return true; }
  virtual bool GetOptionOn() const { return true; }
  virtual void SetOptionOn(bool on);
  virtual bool HasSettings() const { return false; }
  virtual SInt16 GetSettingsID() const { return kNoSettings; }
  virtual void ShowSettings() {}
  virtual bool HasLabel() const { return true; }
  virtual bool GetLabelOn() const { return false; }
  virtual void SetLabelOn(bool on);
  virtual SInt32 GetGroupType() const { return fGroupType; }

  // ---- Data-browser row
  bool DrawItemBackground(const FRect& rect, bool active, bool& handled) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  void MouseEnterItem(Point point) override;
  void MouseWithinItem(Point point) override;
  bool IsRepeatableCheckbox(DataBrowserPropertyID column) const override;
  bool WantsMouseOvers() const override { return HasSettings(); }
  // Only what the row draws itself: never a text cell of the browser's.
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

  SInt32 GetSortOrder() const { return fSortOrder; }
  TSituation* GetSituation() const { return fSituation; }
  // The drawing state of the row's controls: 1 (active) or 8 (inactive).
  UInt16 DrawingState(bool on) const;
  // Whether the edition is a dome edition.
  static bool IsDomeEdition();

 protected:
  // The cell limited to the first line of the row (controls stay there when a row grows).
  FRect FirstLine(const FRect& cell) const;
  bool BrowserIsActive() const;
  // The scene of the situation marked for a full redraw, when there is one.
  void RefreshScene() const;
  // The preferences key of the open state.
  void MakeOpenStateKey(LStr255& outKey) const;

  SInt32 fSortOrder;
  TSituation* fSituation;  // not owned
  SInt32 fGroupType;
  SInt32 fCheckboxWidth = kSmallCheckboxWidth;
  bool fOnThemePicture = false;  // the last heading drawn was the theme's picture
};
