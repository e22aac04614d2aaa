#pragma once
// THelpButton: the help button of the program's windows. What it opens is program-wide and
// kept with the preferences: whether help comes from the internet or from the local help
// folder, the two bases an address is built on, and the page files' extension (Mac Roman
// texts). The button itself comes with the panels that show one; these settings are read and
// written by the application's preferences (keys of string list 9600).

#include "foundation/strings/LString.h"

class THelpButton {
 public:
  static bool sUseInternetHelp;
  static LStr255 sInternetBase;
  static LStr255 sLocalBase;
  static LStr255 sExtension;
};
