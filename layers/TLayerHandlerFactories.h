#pragma once
// The layer handlers and data-file readers of the content subsystems (stars, planets,
// guides, background, images, horizon, 3D universe), which sit above the layer framework.
// The program fills the table at start, each subsystem its own entries; tests fill it with
// their own. The registry (TLHList) calls on it while it builds itself; an empty entry makes
// nothing.

#include <array>

#include "platform/MacTypes.h"

class LFile;
class LFileStream;
class LStr255;
class LWindow;
class TLHList;
class TLayerHandler;
class TValueList;

class TLayerHandlerFactories {
 public:
  // The built-in handlers, made in this order by TLHList::CreateAutomaticLayerHandlers.
  enum EAutomaticHandler {
    kBackgroundLH,       // TBackgroundLH, 1000 / 1000
    kNoPersonsLandLH,    // TNoPersonsLandLH, 55000 / 55000
    kInfoLH,             // TInfoLH, 60000 / 60000
    kTelradLH,           // TTelradLH, 59000 / 40000, edition permitting
    kLocalLH,            // TLocalLH, 3000 / 3000
    kEquatorialLH,       // TEquatorialLH, 5000 / 5000
    kGalacticLH,         // TGalacticLH, 5500 / 5500
    kExtragalacticLH,    // TExtragalacticLH, 5600 / 5500
    kEclipticLH,         // TEclipticLH, 7000 / 7000
    kConstellationLH,    // TConstellationLH, 6000 / 6000
    kPlanetLH,           // TPlanetLH, 10000 / 10000; also made for a planet data file
    kAutomaticHandlerCount
  };
  using HandlerFactory = TLayerHandler* (*)();

  // A data file of the data folder whose first byte names the reader's kind (6 image list,
  // 7 Hubble guide-star catalogue, 10 Hipparcos/Tycho catalogue, 11 custom catalogue, 12 3D
  // galaxy cache), given with its stream open at the start. The reader makes and registers
  // what the file calls for (AddLayerHandler, or a data interface of a registered handler)
  // and answers true when that took the stream over; false leaves the stream to the
  // registry, which closes it. A reader may throw, having kept nothing of the stream; the
  // registry then reports the file, closes it and goes on.
  using DataFileReader = bool (*)(TLHList& registry, LFileStream* stream, LWindow* window);

  // The value-list layer files, by their layer type (string list 10123 items 1 to 4).
  enum ELayerFileKind { kImageLayerFile, kPanoramaLayerFile, kAllSkyImageLayerFile, kContinentOutlinesLayerFile,
                        kLayerFileKindCount };
  // The handler a layer file describes, or null when it cannot be made (the all-sky image
  // and the continent outlines also answer null when the hardware cannot draw them).
  using LayerFileFactory = TLayerHandler* (*)(TValueList* list, const LFile& file);

  // The 3D galaxy catalogue text file: a new handler that keeps the stream, or null.
  using TextFileFactory = TLayerHandler* (*)(LFileStream* stream, LWindow* window);
  // The file-chunked star catalogue folder of that name in the data folder (registers the
  // star handler itself when it needs one).
  using FolderLoader = void (*)(TLHList& registry, const LStr255& folderName);
  // Whether the handler of the user's own images exists.
  using Question = bool (*)();

  std::array<HandlerFactory, kAutomaticHandlerCount> fAutomatic{};
  std::array<DataFileReader, 256> fDataFileReaders{};
  std::array<LayerFileFactory, kLayerFileKindCount> fLayerFiles{};
  TextFileFactory f3dGalaxyTextFile = nullptr;
  FolderLoader fFileChunkedStarFolder = nullptr;
  HandlerFactory fCustomImagesLH = nullptr;
  Question fHasCustomImagesLH = nullptr;

  // The program's table.
  static TLayerHandlerFactories& Get();
  // Empties the table (tests start from nothing).
  static void Reset();
};
