#pragma once
// A row of the favourites: a file or folder with a display name (the file's name without a
// leading "number_" and without a trailing "(...)"), an optional description that a click
// on its 'Info' button shows under the row, renaming in place and moving into another
// folder of the favourites.
//
// Names typed for a row stay its display name; the file gets an escaped name that the file
// system takes and that stays in the row's folder (UFavouriteFileNames). A rename or move
// that fails leaves the row, its name and its file as they were and tells the user why.

#include <string>

#include "foundation/strings/LString.h"
#include "observing/favourites/TFileItem.h"

class TCorvantisDoc;
class TGoFileBrowser;
class TUITexture;
class TValueList;

class TGoItem : public TFileItem {
 public:
  // The favourites' columns.
  static constexpr DataBrowserPropertyID kNameColumn = 'Name';
  static constexpr DataBrowserPropertyID kInfoColumn = 'Info';
  static constexpr DataBrowserPropertyID kResetColumn = 'ReSt';

  explicit TGoItem(const LFile& file);
  ~TGoItem() override;

  // 'Name': renames the row's file (see the class comment); other columns: the base.
  OSStatus SetItemDescriptor(DataBrowserPropertyID column, const LStr255& text) override;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool DrawItemBackground(const FRect& rect, bool active, bool& handled) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void HandleNotification(SInt32 notification) override;
  SInt16 GetLineHeight(const FRect& frame) override;
  // Moving into another folder moves the file or folder on disk first; the row follows only
  // when that succeeded.
  bool MoveItem(TDataBrowserItem* target, SInt16 location) override;

  // The description: the raw text under "DocumentNotes" (string list 10203, item 1).
  virtual void ReadFromValueList(TValueList* list);
  virtual TUITexture* GetIconTexture();
  // Reads the file as a document's value list (the documents' checked reader) and hands it to
  // ReadFromValueList; a file that is missing or not whole changes nothing. True when read.
  bool ReadInValuesFromCVF(const LFile& file);

  const LStr255& GetName() const { return fName; }
  void SetName(const LStr255& name) { fName = name; }
  const std::string& GetDescription() const { return fDescription; }
  bool GetShowDescription() const { return fShowDescription; }
  // The favourites browser that holds the row, or none.
  TGoFileBrowser* GetGoBrowser() const;
  // The document of the favourites browser's scene, or none.
  TCorvantisDoc* GetBrowserDocument() const;

  // How the rows ask and tell the user (alert string list, message, explanation, buttons);
  // the answer as UModalDialogs::AskUser gives it. Tests answer through their own.
  using AskProc = SInt32 (*)(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1,
                             SInt16 button2, SInt16 button3);
  static void SetAskProc(AskProc proc);  // null restores the alert
  static SInt32 Ask(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1, SInt16 button2,
                    SInt16 button3);
  // Tells the user that an operation on the row failed: item of string list 10282 with "@1"
  // the display name, and why.
  void ReportFailure(SInt16 messageItem, const LStr255& why) const;

 protected:
  // The rename of the 'Name' column (files and folders alike).
  OSStatus RenameTo(const LStr255& newName);
  // The row's file moved to newPath: the row, its child rows and a document showing it follow.
  void FileMovedTo(const std::string& oldPath, const std::string& newPath);
  void DrawName(bool selected, const FRect& rect);

  std::string fDescription;  // Mac Roman; empty for none
  LStr255 fName;
  bool fShowDescription = false;
  SInt16 fDescriptionHeight = -1;  // pixels
  SInt16 fDescriptionWidth = -1;   // the width fDescriptionHeight was measured for
};
