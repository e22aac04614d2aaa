/*
 * Takes the catalogue commands at the end of the command chain and runs the custom catalogue
 * conversion from start to finish. ObeyCommand gets a text stream and passes it to ConvertCustom,
 * which opens the optional progress window, runs a TCustomConverter and turns the outcome into one
 * alert. Work that belongs to other subsystems goes through file-level function pointers set by
 * the static setters. These are shared by the whole program and may be null, so each is tested
 * before it is called.
 */
#include "layers/UConverter.h"

#include <cstdio>
#include <memory>
#include <new>

#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/TChunkedConverter.h"
#include "layers/TConversionProgressWindow.h"
#include "layers/TCustomConverter.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "render/UDesktop.h"

namespace {

constexpr CommandT kDeclinedCommands[] = {9008, 9009, 9010, 9011, 9013, 9014};

constexpr short kConverterStrings = 10053;
constexpr short kDoneExplanation = 24;
constexpr short kDoneText = 25;
constexpr short kNothingExplanation = 29;
constexpr short kNothingText = 30;
constexpr short kNameFileStrings = 10059;
constexpr short kNameFileItem = 3;       // '*' stands for the language
constexpr short kSeparatorItem = 4;
constexpr short kLanguageStrings = 5022;
constexpr short kLanguageItem = 1;
constexpr ExceptionCode kNotReadyErr = 521;

UConverter::SortFileProc sSortFile = nullptr;
UConverter::MakeUSNODataFilesProc sMakeUSNODataFiles = nullptr;
UConverter::OpenProgressWindowProc sOpenProgressWindow = nullptr;
UConverter::IsMenuItemParameterProc sIsMenuItemParameter = nullptr;

void Note(short text, short explanation) {
  UAskUser::AskUser(1, kConverterStrings, LStr255(kConverterStrings, text), LStr255(kConverterStrings, explanation),
                    UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

// The find panel's name file of the program's language, re-sorted when it is there.
void SortNameFile() {
  LStr255 name(kNameFileStrings, kNameFileItem);
  const LStr255 language(kLanguageStrings, kLanguageItem);
  // Find answers 0 when there is no star, and the name is then used as it stands. Only the first
  // star is replaced.
  if (const UInt8 star = name.Find('*'); star != 0) name.Replace(star, 1, language.ConstTextPtr(), language.Length());
  const LStr255 separators(kNameFileStrings, kSeparatorItem);
  const std::string folder = GetDataFolderPath();
  // Any missing piece ends the job quietly. The separator test also guarantees that separators[1]
  // below exists.
  if (name.Length() == 0 || separators.Length() == 0 || folder.empty()) return;
  LFile file(folder);
  file.AppendFilename(ToStdString(name));
  if (!file.FileOrFolderExists()) return;
  if (sSortFile == nullptr) {
    std::fprintf(stderr, "The name file cannot be sorted: there is no find panel\n");
    return;
  }
  // Byte 0 of a Pascal string is its length, so index 1 is the first character.
  sSortFile(file, separators[1]);
}

}  // namespace

// The typed null selects the base constructor that takes a super commander.
UConverter::UConverter() : LCommander(static_cast<LCommander*>(nullptr)) {}

UConverter::~UConverter() = default;

void UConverter::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                   StringPtr outName) {
  outUsesMark = false;
  // Being enabled here does not mean being carried out: ObeyCommand has cases only for the two
  // named commands, and the declined ones go on to LCommander like an unknown command.
  bool ours = command == cmd_ConvertCustomCatalogue || command == cmd_MakeUSNODataFiles;
  for (CommandT declined : kDeclinedCommands) ours = ours || command == declined;
  if (ours) {
    outEnabled = true;
    return;
  }
  LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool UConverter::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_ConvertCustomCatalogue: {
      // Paired with the Activate below. Both branches fall through to it, including when no file
      // is opened, so an early return added here would leave the desktop deactivated.
      UDesktop::Deactivate();
      if ((GetCurrentKeyModifiers() & shiftKey) == 0) {
        LStream* stream = nullptr;
        if (TChunkedConverter::OpenRawFile(stream)) ConvertCustom(stream, nullptr);
      } else {
        SortNameFile();
      }
      UDesktop::Activate();
      return true;
    }
    case cmd_MakeUSNODataFiles: {
      // Code may name the source folder; a menu choice carries its item's index, no name.
      const bool fromMenu = sIsMenuItemParameter != nullptr && sIsMenuItemParameter(ioParam);
      // The parameter is about to be read as a pointer to a Pascal string, so a menu's item index
      // has to be ruled out first. With no parameter, or with a menu's, the default folder name is
      // used.
      const bool named = ioParam != nullptr && !fromMenu;
      const LStr255 folder = named ? LStr255(static_cast<ConstStringPtr>(ioParam)) : LStr255("unsoa");
      if (sMakeUSNODataFiles != nullptr) {
        sMakeUSNODataFiles(folder);
      } else {
        std::fprintf(stderr, "The USNO catalogue files cannot be built here\n");
      }
      // The command counts as handled even without a builder, so it is not passed on to
      // LCommander.
      return true;
    }
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

void UConverter::ConvertCustom(LStream* source, LFile* destination) {
  // The progress window, when one can be made; the conversion runs without it otherwise.
  std::unique_ptr<TConversionProgressWindow> window;
  try {
    if (sOpenProgressWindow != nullptr) window = sOpenProgressWindow();
  } catch (LException const&) {
    window.reset();
  }
  // Borrowed from the window, which therefore has to stay open until DoConversion has returned.
  TConversionProgress* progress = window != nullptr ? window->GetProgress() : nullptr;

  // Declared outside the try so that the code after it can still reach the converter when
  // DoConversion throws. If it is still null after a failure, the constructor itself did not
  // finish.
  std::unique_ptr<TCustomConverter> converter;
  ExceptionCode failure = 0;
  bool converted = false;
  try {
    converter = std::make_unique<TCustomConverter>(source, progress);
    converted = converter->DoConversion(destination);
  } catch (LException const& e) {
    failure = e.GetErrorCode();
  } catch (std::bad_alloc const&) {
    // Running out of memory has no LException code of its own here, so it is given one and
    // reported like the other failures.
    failure = kNotReadyErr;
  }
  window.reset();  // the progress window goes before the alert
  if (failure != 0) {
    if (converter != nullptr) {
      converter->HandleCatch(static_cast<short>(failure));
    } else {
      // With no converter object to ask, the line reached comes from the class's static record.
      TCustomConverter::HandleCatchStatic(static_cast<short>(failure), TCustomConverter::GetLineReached());
    }
  } else if (converted) {
    Note(kDoneText, kDoneExplanation);
  } else {
    // No failure and no conversion: DoConversion answered false, which gets its own note rather
    // than an error.
    Note(kNothingText, kNothingExplanation);
  }
}

void UConverter::SetSortFileProc(SortFileProc proc) { sSortFile = proc; }

void UConverter::SetMakeUSNODataFilesProc(MakeUSNODataFilesProc proc) { sMakeUSNODataFiles = proc; }

void UConverter::SetOpenProgressWindowProc(OpenProgressWindowProc proc) { sOpenProgressWindow = proc; }

void UConverter::SetIsMenuItemParameterProc(IsMenuItemParameterProc proc) { sIsMenuItemParameter = proc; }
