#pragma once
// The handler of the catalogue conversion commands, and the entry that converts a custom
// catalogue text. The application makes one when it starts, with no super commander of its
// own, and makes it the application's super commander: the last commander a command
// reaches, so that these commands are taken wherever the target is.
//
// Commands: 4508 converts a custom catalogue (with Shift, re-sorts the find panel's name
// file instead); 9018 builds the USNO catalogue files; 9008 to 9011, 9013 and 9014 are shown
// enabled and declined. The work of the later subsystems (the find panel's sorting, the USNO
// builder) is reached through hooks they install; without one the command does nothing. So
// is the toolkit: the progress window (without one a conversion runs without a window) and
// the menu bar's word on a command's parameter (without one no parameter is a menu choice's).

#include <memory>

#include "render/LCommander.h"

class LFile;
class LStr255;
class LStream;
class TConversionProgressWindow;

class UConverter : public LCommander {
 public:
  static constexpr CommandT cmd_ConvertCustomCatalogue = 4508;
  static constexpr CommandT cmd_MakeUSNODataFiles = 9018;

  // Re-sorts a name file with the separator character.
  using SortFileProc = void (*)(LFile& file, unsigned char separator);
  // Builds the USNO catalogue files from the named source folder.
  using MakeUSNODataFilesProc = void (*)(LStr255 const& folder);
  // Opens the window that shows a conversion's progress; null, or an LException, where none
  // can be made.
  using OpenProgressWindowProc = std::unique_ptr<TConversionProgressWindow> (*)();
  // Whether a command's parameter is the item index that a menu choice carries down the
  // chain, not a parameter that code gave.
  using IsMenuItemParameterProc = bool (*)(const void* ioParam);

  UConverter();
  ~UConverter() override;

  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;

  // Converts the text (owned) into `destination`, asking for the file when null, with the
  // progress window when it can be shown; tells the user how it ended.
  static void ConvertCustom(LStream* source, LFile* destination);

  static void SetSortFileProc(SortFileProc proc);
  static void SetMakeUSNODataFilesProc(MakeUSNODataFilesProc proc);
  static void SetOpenProgressWindowProc(OpenProgressWindowProc proc);
  static void SetIsMenuItemParameterProc(IsMenuItemParameterProc proc);
};
