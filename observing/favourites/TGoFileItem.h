#pragma once
// A stored document or option file among the favourites. Besides its name and description
// it shows where and when its stored sky is and how its time flows ('Loca', 'Date', 'Time',
// 'Flow', 'Rate'), read from the file in idle time the first time the row is drawn, and the
// document's full-reset setting ('ReSt', a check box that rewrites the file safely).
// Selecting the row opens the favourite into the sky window's document half a second later;
// a double click opens it at once; opening is one undoable step.

#include <memory>

#include "foundation/strings/LString.h"
#include "observing/favourites/TGoItem.h"

class TSituation;
class TUITexture;

class TGoFileItem : public TGoItem {
 public:
  static constexpr DataBrowserPropertyID kLocationColumn = 'Loca';
  static constexpr DataBrowserPropertyID kDateColumn = 'Date';
  static constexpr DataBrowserPropertyID kTimeColumn = 'Time';
  static constexpr DataBrowserPropertyID kFlowColumn = 'Flow';
  static constexpr DataBrowserPropertyID kRateColumn = 'Rate';

  explicit TGoFileItem(const LFile& file);
  ~TGoFileItem() override;

  void PostGetDescriptor(DataBrowserPropertyID column) override;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  // 'ReSt': stores the setting in the document file through a temporary file and an
  // exchange. A file of the older binary form keeps no such setting and is left untouched;
  // the user is told.
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  bool WantsToolTipForColumn(DataBrowserPropertyID column) const override;
  void ReadFromValueList(TValueList* list) override;
  TUITexture* GetIconTexture() override;

  // Makes the document of the browser's sky window read this favourite, undoably. A
  // favourite whose file has gone is not opened.
  void OpenFileWithUndo();

  const LStr255& GetLocationText() const { return fLocationText; }
  const LStr255& GetDateText() const { return fDateText; }
  const LStr255& GetTimeText() const { return fTimeText; }
  const LStr255& GetFlowText() const { return fFlowText; }
  const LStr255& GetRateText() const { return fRateText; }
  bool GetResetFlag() const { return fResetFlag; }
  bool GetDataRequested() const { return fDataRequested; }

  // The situation favourites are read into (never shown); made on first use, with the
  // layers and bodies of the application that runs then.
  static TSituation* GetReadingSituation();
  // Goes with the application whose layers it holds (a later one makes its own).
  static void DisposeReadingSituation();
  static TUITexture sFileIconPicture;

 private:
  bool IsSelectedInActiveBrowser() const;

  LStr255 fLocationText;
  LStr255 fDateText;
  LStr255 fTimeText;
  LStr255 fFlowText;
  LStr255 fRateText;
  bool fResetFlag = true;
  bool fDataRequested = false;
};
