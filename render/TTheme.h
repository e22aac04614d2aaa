#pragma once
// TTheme: one theme of the interface, a folder of interface pictures with a value-list file
// that names the theme and gives its text colours, each in a normal and a night-vision form.
// The value-list keys are items 92 to 111 of string list 10070 (110 is not used).

#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TValueList;

class TTheme {
 public:
  static constexpr SInt16 kKeyStrings = 10070;
  enum EKeyItem : SInt16 {
    kIdentifierKey = 92,
    kNameKey = 93,
    kUnusedFlagKey = 94,
    kButtonFontKey = 95,
    kButtonFontNightKey = 96,
    kSelectedButtonFontKey = 97,
    kSelectedButtonFontNightKey = 98,
    kGroupFontKey = 99,
    kGroupFontNightKey = 100,
    kFontKey = 101,
    kFontNightKey = 102,
    kSelectedFontKey = 103,
    kSelectedFontNightKey = 104,
    kLabelFontKey = 105,
    kLabelFontNightKey = 106,
    kOverridesKey = 107,
    kOwnFontKey = 108,
    kOverrideBackgroundKey = 109,
    kMixFontIntoLCDKey = 111,
  };

  TTheme();
  virtual ~TTheme();

  // Every stored field from its entry; a missing or unreadable entry leaves the field as it
  // was. A null list does nothing.
  void ReadFromValueList(const TValueList* list);
  // The same fields, in the order of the keys. A null list does nothing.
  void WriteToValueList(TValueList* list) const;

  SInt16 fIdentifier = -1;
  LStr255 fName;
  bool fUnusedFlag = false;  // read and written back; nothing else uses it
  RGBColor fButtonFontColour{0, 0, 0};
  RGBColor fButtonFontColourNight{0, 0, 0};
  RGBColor fSelectedButtonFontColour{0, 0, 0};
  RGBColor fSelectedButtonFontColourNight{0, 0, 0};
  RGBColor fGroupFontColour{0, 0, 0};
  RGBColor fGroupFontColourNight{0, 0, 0};
  RGBColor fFontColour{0, 0, 0};
  RGBColor fFontColourNight{0, 0, 0};
  RGBColor fSelectedFontColour{0, 0, 0};
  RGBColor fSelectedFontColourNight{0, 0, 0};
  RGBColor fLabelFontColour{0, 0, 0};
  RGBColor fLabelFontColourNight{0, 0, 0};
  bool fOverrides = false;  // the theme sets its own font colour and window background
  RGBColor fOwnFontColour{0, 0, 0};
  RGBColor fOverrideBackgroundColour{0, 0, 0};
  bool fMixFontIntoLCD = false;  // tint the LCD pictures with the own font colour
  LFile fFolder;                 // not stored: its pictures' folder, in the data folder
  LFile fFile;                   // not stored: the file its edits go to, in the preferences folder
  std::string fWrittenText;      // not stored: its fields as its files last held them
};
