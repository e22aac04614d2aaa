#pragma once
// TOptionObjectItem: a row of the options tree bound to one option set of a layer. It shows
// the set's switch and name, the labels check box of a label option set, the brightness
// slider, a settings button in place of the name while the mouse is over it, and an
// information button that opens the set's long description inside the row.
//
// Every change goes to the situation as a value list executed with undo (the switch, the
// labels, the brightness at the end of a drag), so that it can be undone, stored and sent on
// like any other change; the row redraws when the set broadcasts 13000 (changed) or 21
// (labels switched).
//
// The description is looked up once per row, in the text file named after the set's name.

#include "foundation/system/LListener.h"
#include "options/TOptionItem.h"

class TLabelOptions;
class TOptions;
class TValueList;

class TOptionObjectItem : public TOptionItem, public LListener {
 public:
  // Undo and redo texts: item 32 of string lists 11000 and 11001 (brightness), item 55
  // (labels); "@1" the set's name.
  static constexpr SInt16 kBrightnessUndoItem = 32;
  static constexpr SInt16 kLabelsUndoItem = 55;
  // The settings button's title: string list 10279 item 2, "*" the row's name.
  static constexpr SInt16 kSettingsTitleStrings = 10279;
  static constexpr SInt16 kSettingsTitleItem = 2;

  TOptionObjectItem(SInt32 groupType, TSituation* situation, TOptions* options, SInt32 sortOrder, bool hasSettings,
                    bool hasBrightnessSlider);
  ~TOptionObjectItem() override;

  // ---- Added operations
  // The well's left and right (the text rect is the well inset by 10); callers set top and bottom.
  virtual void GetInfoRect(FRect& textRect, FRect& wellRect) const;
  virtual bool HasTextDescription();
  // The description (UTF-16 units, the row keeps it); looked up on the first call only.
  virtual void GetTextDescriptionUnicode(const UInt16*& text, UInt32& length);
  virtual bool HasBrightnessSlider() const { return fHasBrightnessSlider && fOptions != nullptr; }
  // The brightness as one undoable change of the situation.
  virtual void SetBrightness(double value);
  // The set's brightness times the fade level of its switch: a fading layer's slider moves.
  virtual double GetBrightness() const;
  void ListenToMessage(const TMessage* message) override;

  // ---- TOptionItem
  void GetOptionName(LStr255& outName) const override;
  void GetItemNameForDisplay(LStr255& outName) const override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
  bool HasSettings() const override;
  SInt16 GetSettingsID() const override;
  void ShowSettings() override;
  bool HasLabel() const override { return fLabelOptions != nullptr; }
  bool GetLabelOn() const override;
  void SetLabelOn(bool on) override;

  // ---- Data-browser row
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  SInt16 GetLineHeight(const FRect& frame) override;

  // ---- The settings button
  // The text rect (the title truncated to it) and the button rect, for a cell.
  void GetSettingsButtonRects(LStr255& title, const FRect& cell, FRect& textRect, FRect& buttonRect) const;
  void DrawSettingsButton(const LStr255& title, bool pressed, UInt16 state, const FRect& cell) const;
  void MakeSettingsTitle(LStr255& outTitle) const;

  TOptions* GetOptions() const { return fOptions; }
  bool IsInfoExpanded() const { return fInfoExpanded; }
  // How many times the description file was looked for (the first call only).
  SInt32 GetDescriptionLookups() const { return fDescriptionLookups; }

  // The description loader (the selections' description files by default); tests replace it.
  using DescriptionLoader = void (*)(const LStr255& name, UInt16*& text, UInt32& length);
  static void SetDescriptionLoader(DescriptionLoader loader);

 protected:
  // The brightness drag: tracks the mouse until the button goes up (image coordinates).
  void TrackBrightness(const FRect& cell);
  void TrackSettingsButton(const FRect& cell);
  void DrawBrightnessSlider(const FRect& cell, double value) const;

  bool fInfoExpanded = false;
  SInt16 fInfoHeight = 0;
  SInt16 fInfoWidth = -1;
  bool fDescriptionLoaded = false;
  UInt16* fDescription = nullptr;  // owned (malloc'd)
  UInt32 fDescriptionLength = 0;
  TOptions* fOptions;               // not owned
  TLabelOptions* fLabelOptions;     // the same set when it has labels
  bool fHasSettings;
  bool fHasBrightnessSlider;
  SInt32 fDescriptionLookups = 0;
  TValueList* fDragStart = nullptr;  // owned: the values before a brightness drag
};
