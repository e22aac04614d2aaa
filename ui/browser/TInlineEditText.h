#pragma once
// TInlineEditText: the field that edits one cell of a data browser in place. Return and
// Enter end the edit; losing the keyboard (a click elsewhere) ends it too; either way the
// browser offers the text to the row, which keeps it or refuses it. Hidden while it has the
// keyboard, it hands the keyboard back to the browser.
//
// Drawn as an edit field with a frame 3 pixels inside its own: the focus ring while it has
// the keyboard, a plain edit frame otherwise.

#include "framework/LEditText.h"

class TDataBrowser;

class TInlineEditText : public LEditText {
 public:
  static constexpr OSType class_ID = 'IneT';

  // textTraits, attributes and implementationID name the look the field was made with; the
  // field keeps them but draws in the class library's own text style.
  TInlineEditText(const SPaneInfo& paneInfo, LCommander* superCommander, ConstStr255Param text, SInt16 textTraits,
                  MessageT message, SInt16 maxChars, UInt8 attributes, OSType implementationID, TDataBrowser* browser);

  TDataBrowser* GetDataBrowser() const { return fDataBrowser; }
  // The browser is done with the field: it no longer tells the browser anything.
  void ForgetDataBrowser() { fDataBrowser = nullptr; }

  // Accepts printing Mac Roman characters only.
  static bool PrintingCharacterFilter(unsigned char macRomanCharacter);

  bool HandleKeyPress(const EventRecord& event) override;
  void HideSelf() override;
  void DrawSelf() override;

 protected:
  void DontBeTarget() override;

 private:
  TDataBrowser* fDataBrowser;
  SInt16 fTextTraits;
  UInt8 fAttributes;
  OSType fImplementationID;
};
