// The registry's start-up over the data folder: the data files by their first byte, the
// text files and the value-list layer files.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/TLayerServices.h"
#include "layers/TPlanetDataInterface.h"
#include "platform/Folders.h"
#include "platform/LException.h"

namespace {

constexpr SInt16 kDiskHandlersStatusItem = 31;
constexpr SInt16 kCustomImagesStatusItem = 12;
constexpr SInt16 kAnnouncedTextItem = 3;
constexpr SInt16 kAnnouncedExplanationItem = 4;
constexpr SInt16 kQuitButtonItem = 25;
constexpr SInt16 kLayerTypeKeyItem = 1;
using UAskUser::kStopAlert;
using UAskUser::kNoteAlert;

// The stop alert of a data file that could not be read: the text of its kind (item first
// byte + 1), or the general one for kinds without their own.
void ReportUnreadableFile(UInt8 kind) {
  LStr255 text(kDataFileErrorStrings, SInt16(kind + 1));
  // Kind 2 asks for item 3. Kind 0, which is also the value before the first byte has been read,
  // asks for item 1, the general text itself.
  if (text.Length() == 0) text.Assign(kDataFileErrorStrings, 1);
  UAskUser::AskUser(kStopAlert, kStartupAlertStrings, text, LStr255(), kQuitButtonItem, UAskUser::kNoButton,
                    UAskUser::kNoButton, nullptr);
}

// The data folder: the program's folder model's, else the platform's lookup.
LFile DataFolder() {
  LFile folder;
  // The model's answer counts only with a path in it; otherwise the platform lookup decides, and
  // when that finds nothing the result is an LFile without a path.
  if (TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, folder) && !folder.IsPathEmpty())
    return folder;
  const std::string path = GetDataFolderPath();
  return path.empty() ? LFile() : LFile(path);
}

std::string DisplayName(const LFile& file) {
  std::string name;
  // The full path stands in when the file name cannot be had, so that the problem line can still
  // tell which file is meant.
  if (!file.GetFileName(name, false)) file.GetFileSystemPath(name);
  return name;
}

// The text of an exception for the problem list.
std::string Describe(const std::exception& error) {
  if (auto* library = dynamic_cast<const LException*>(&error)) {
    return "error " + std::string(library->what());
  }
  return error.what();
}

}  // namespace

void TLHList::NoteProblem(const LFile& file, const std::string& what) {
  std::string line = DisplayName(file) + ": " + what;
  std::fprintf(stderr, "TLHList::CreateDiskLayerHandlers(): %s\n", line.c_str());
  // The line is moved into the list, so it has to be printed before this step.
  fFileProblems.push_back(std::move(line));
}

// Sends each file of the data folder to the method for its type and passes over other types
// without a note. Files are taken in the order GetChildren lists them, which therefore settles the
// order of handlers that share a drawing order.
void TLHList::CreateDiskLayerHandlers(LWindow* window) {
  TLayerServices& services = TLayerServices::Get();
  services.ReportStartupStatus(LStr255(kStartupStatusStrings, kDiskHandlersStatusItem), window);

  const LFile folder = DataFolder();
  std::vector<LFile> children;
  // A folder that cannot be listed counts as one without files; Initialize's later check for
  // planet files then decides whether the start-up can go on.
  if (!folder.GetChildren(children)) children.clear();
  for (LFile& child : children) {
    if (child.RepresentsFolder()) continue;  // no subfolder is entered
    // Each file is outside input: whatever it raises stops that file only.
    try {
      const OSType type = child.GetFileType();
      if (type == 'TEXT') {
        std::string extension;
        // A text file needs both the type and the exact extension; one with another extension is
        // passed over without a note.
        if (child.GetFileExtension(extension) && extension == ".txt") NewLayerHandlerFromTextFile(child, window);
      } else if (type == 'xDAT') {
        NewLayerHandlerFromFile(child, window);
      }
    } catch (const std::exception& error) {
      // Errors from text files end up here, as their method catches none itself. The data file
      // method catches its own, because its alert depends on the kind byte.
      NoteProblem(child, Describe(error));
    } catch (...) {
      NoteProblem(child, "unknown error");
    }
  }

  const TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
  // Asked only after the folder has been walked, so that the answer can take in handlers its files
  // brought. A missing query function counts as no custom images handler.
  const bool haveCustomImages = factories.fHasCustomImagesLH != nullptr && factories.fHasCustomImagesLH();
  if (services.HasCobaltFeatures() && !haveCustomImages && factories.fCustomImagesLH != nullptr) {
    services.ReportStartupStatus(LStr255(kStartupStatusStrings, kCustomImagesStatusItem), window);
    AddLayerHandler(factories.fCustomImagesLH());
  }
}

// The unique_ptr owns the stream until a handler takes it, so every early return and every
// exception before that point destroys it. The kind is declared outside the second try block
// because the catch clauses need it for the alert.
void TLHList::NewLayerHandlerFromFile(LFile& file, LWindow* window) {
  std::unique_ptr<LFileStream> stream;
  UInt8 kind = 0;
  try {
    stream = std::make_unique<LFileStream>(file);
    stream->OpenDataFork(fsRdPerm);
  } catch (const std::exception& error) {
    // A file that cannot be opened is only noted; errors after the opening also show the stop
    // alert.
    NoteProblem(file, "cannot be opened: " + Describe(error));
    return;
  }

  const TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
  try {
    // Checked first, so that the kind byte is never read from a file that has none.
    if (stream->GetLength() < 1) {
      NoteProblem(file, "empty file");
      return;
    }
    kind = stream->ReadUInt8();
    switch (kind) {
      case kPlanetDataFileKind: {
        TPlanetDataInterface* planetData = FindOrMakePlanetHandler();
        if (planetData == nullptr) {
          NoteProblem(file, "planet data file: no planets handler to read it");
          return;
        }
        // Ownership passes to the planets handler, with the marker just behind the kind byte,
        // since it is not set back as it is for the readers below. The contents are read later,
        // from Initialize.
        planetData->AddFile(stream.release());
        return;
      }
      // This kind only shows a note to the user: no handler is made, and the stream goes away on
      // return.
      case kAnnouncedFileKind: {
        LStr255 text(kAnnouncedFileStrings, kAnnouncedTextItem);
        LStr255 name;
        file.GetFileName(name, false);
        // Find answers a position counted from 1, with 0 for no match. Only the first star is
        // replaced by the file's name.
        if (const UInt8 at = text.Find('*'); at != 0) text.Replace(at, 1, name.ConstTextPtr(), name.Length());
        UAskUser::AskUser(kNoteAlert, kAnnouncedFileStrings, text,
                          LStr255(kAnnouncedFileStrings, kAnnouncedExplanationItem), UAskUser::kStandardButton,
                          UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
        return;
      }
      case kCustomCatalogueFileKind:
        // Tested before any reader runs, so a catalogue that could get no menu command is noted
        // and left unread. A last command equal to the limit already counts as used up.
        if (TLayerHandler::sLastCustomMenuCommand >= kCustomMenuCommandLimit) {
          NoteProblem(file, "custom catalogue not loaded: no menu commands left");
          return;
        }
        break;
      default:
        break;
    }
    // The kind byte is the index into the reader table. Kinds without a case above, such as 6 or
    // 10, come straight here, and an empty entry is what makes a kind unknown.
    const TLayerHandlerFactories::DataFileReader reader = factories.fDataFileReaders[kind];
    if (reader == nullptr) {
      NoteProblem(file, "unknown kind of data file (" + std::to_string(kind) + ")");
      return;
    }
    // Readers get the stream from its start, so the first byte they meet is the kind byte again.
    stream->SetMarker(0, streamFrom_Start);
    // A reader that keeps the stream answers true; one that throws has not kept it.
    if (reader(*this, stream.get(), window)) stream.release();
  } catch (const std::exception& error) {
    NoteProblem(file, Describe(error));
    ReportUnreadableFile(kind);
  } catch (...) {
    NoteProblem(file, "unknown error");
    ReportUnreadableFile(kind);
  }
}

void TLHList::NewLayerHandlerFromTextFile(LFile& file, LWindow* window) {
  auto stream = std::make_unique<LFileStream>(file);
  stream->OpenDataFork(fsRdPerm);

  if (TValueList::PassedStreamLooksLikeValueList(stream.get())) {
    TValueList list(stream.get(), true, &TFastValuePairComparator::sValuePairComparator, true);
    NewLayerHandlerFromValueList(&list, window, file);
  } else {
    // Handlers are asked in drawing order and the first to accept the file ends the search. The
    // list includes handlers that earlier files of the folder brought.
    for (TLayerHandler* handler : GetLayerHandlers()) {
      // Set back for each handler, because the value-list test and the handlers asked before may
      // have moved the marker.
      stream->SetMarker(0, streamFrom_Start);
      if (handler->ReadInTextFile(stream.get(), window)) {
        stream.release();  // the handler keeps (or has closed) it
        return;
      }
    }
  }

  const TLayerHandlerFactories::TextFileFactory galaxies = TLayerHandlerFactories::Get().f3dGalaxyTextFile;
  if (galaxies == nullptr) return;
  stream->SetMarker(0, streamFrom_Start);
  // A null answer leaves the stream to the unique_ptr, and the file is passed over without a note.
  if (TLayerHandler* handler = galaxies(stream.get(), window)) {
    stream.release();  // the new handler keeps it
    AddLayerHandler(handler);
  }
}

void TLHList::NewLayerHandlerFromValueList(TValueList* list, LWindow*, LFile& file) {
  if (list == nullptr) return;
  LStr255 type;
  // A value list without the layer type key is no layer file and makes no handler.
  if (!list->Get(kLayerFileKeyStrings, kLayerTypeKeyItem, type)) return;

  const TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
  TLayerServices& services = TLayerServices::Get();
  // A kind without a factory makes nothing. The list is a local object of
  // NewLayerHandlerFromTextFile, so a factory must take what it needs from it during the call and
  // not keep the pointer.
  auto make = [&](TLayerHandlerFactories::ELayerFileKind kind) {
    if (factories.fLayerFiles[kind] != nullptr) AddLayerHandler(factories.fLayerFiles[kind](list, file));
  };
  auto is = [&type](SInt16 item) {
    const LStr255 kind(kLayerFileTypeStrings, item);
    // The length test keeps an empty list item from matching a file whose type value is empty.
    return kind.Length() > 0 && type == kind;  // byte-wise, case-sensitive
  };
  // Each test stands on its own, as a file could name more than one kind.
  if (is(1)) make(TLayerHandlerFactories::kImageLayerFile);
  if (is(2)) make(TLayerHandlerFactories::kPanoramaLayerFile);
  // The service is asked first, so a layer kind that is switched off is passed over even when the
  // file names it.
  if (services.AllowAllSkyImage() && is(3)) make(TLayerHandlerFactories::kAllSkyImageLayerFile);
  if (services.AllowContinentOutlines() && is(4)) make(TLayerHandlerFactories::kContinentOutlinesLayerFile);
}
