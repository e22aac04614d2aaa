#pragma once
// The one registry of the program's layer handlers. The application object makes it at
// start-up and keeps it for the whole run; Initialize makes the built-in handlers and those
// that the data folder's files call for, then has every handler read its preferences.
// It finds a handler by identifier, walks the handlers in drawing order (ties in
// registration order), gives every new situation its layers in that order, and passes the
// program-wide requests on to every handler in that order.
//
// Start-up and the data folder: the files of the data folder are outside input. A file
// that is empty, of an unknown kind or damaged is closed, its reason noted (GetFileProblems)
// and written to the standard error stream, and the start-up goes on with the next file;
// no exception raised while a file is handled ends the program. The one fatal case is a
// data folder without a planet data file that could be read: the registry then shows a
// stop alert and ends the program with status 1.

#include <map>
#include <string>
#include <vector>

#include "bodies/BodyInfo.h"
#include "platform/MacTypes.h"

class LFile;
class LFileStream;
class LStr255;
class LWindow;
class TDatabaseMenuItem;
class TLayer;
class TLayerHandler;
class TPlanetDataInterface;
class TSituation;
class TValueList;

// The registry itself asks for the planets layer, by kPlanetLayerID (bodies/BodyInfo.h).

// The first byte of a data file: its kind.
enum : UInt8 {
  kPlanetDataFileKind = 2,
  kImageListFileKind = 6,
  kHubbleFileKind = 7,
  kAnnouncedFileKind = 8,
  kHipparcosTychoFileKind = 10,
  kCustomCatalogueFileKind = 11,
  k3dGalaxyCacheFileKind = 12,
};

// String lists of the registry's texts.
constexpr SInt16 kStartupStatusStrings = 10041;  // items 6, 12, 31
constexpr SInt16 kStartupAlertStrings = 10030;   // item 1 no planet data; item 25 the button
constexpr SInt16 kDataFileErrorStrings = 10109;  // item first byte + 1: the file could not be read
constexpr SInt16 kAnnouncedFileStrings = 10150;  // items 3 (with "*" the file's name) and 4
constexpr SInt16 kLayerFileKeyStrings = 10085;   // item 1: the layer type key of a layer file
constexpr SInt16 kLayerFileTypeStrings = 10123;  // items 1 to 4: image, panorama, all-sky, continents
constexpr SInt16 kStarFolderStrings = 10170;     // item 10: the file-chunked star folder

class TLHList {
 public:
  TLHList();
  // Deletes every handler it holds, once.
  virtual ~TLHList();

  TLHList(const TLHList&) = delete;
  TLHList& operator=(const TLHList&) = delete;

  // Builds the registry from the preferences (may be null); the window receives the
  // start-up status texts. Ends the program when no planet data can be read.
  virtual void Initialize(TValueList* prefs, LWindow* window);

  // Registers a handler (null is ignored). A second handler under an identifier that is
  // taken replaces the first in the lookup by identifier; both stay in the drawing order.
  // A planets handler under 10000 gives the registry its planet data interface.
  void AddLayerHandler(TLayerHandler* handler);
  TLayerHandler* FindLayerHandler(SInt32 handlerID) const;
  // A walk over the handlers in drawing order; GetNextLayerHandler answers null at the end.
  void StartIterating();
  TLayerHandler* GetNextLayerHandler();
  // Every handler in drawing order, ties in registration order.
  std::vector<TLayerHandler*> GetLayerHandlers() const;

  // Appends the situation's layers, one per handler that makes one, in drawing order.
  void CreateLayerList(TSituation* situation, std::vector<TLayer*>& layers);

  // The same operation of every handler, in drawing order.
  void ReadPrefsFromValueList(TValueList* prefs);
  void WritePrefsToValueList(TValueList* prefs);
  void FactoryDefaultPrefs();
  void Scrap2Default();
  void Default2Scrap();
  void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>* databases);
  void AddAvailableTypes();
  void CreateLayerMenus();

  // ---- the building steps of Initialize
  void CreateAutomaticLayerHandlers();
  void CreateDiskLayerHandlers(LWindow* window);
  // A data file ('xDAT'), by its first byte.
  void NewLayerHandlerFromFile(LFile& file, LWindow* window);
  // A text file ('TEXT', ".txt"): a value-list layer file, a file a handler recognises, or
  // the 3D galaxy catalogue.
  void NewLayerHandlerFromTextFile(LFile& file, LWindow* window);
  void NewLayerHandlerFromValueList(TValueList* list, LWindow* window, LFile& file);

  // The planets handler's data interface (not owned), null until a planets handler exists.
  TPlanetDataInterface* GetPlanetDataInterface() const { return fPlanetDI; }

  // What could not be read at start-up, one line a file ("Planets.ssd: ...").
  const std::vector<std::string>& GetFileProblems() const { return fFileProblems; }

  // The application object's registry (it owns it); null while there is none.
  static TLHList* GetApplicationRegistry() { return sApplicationRegistry; }
  static void SetApplicationRegistry(TLHList* registry) { sApplicationRegistry = registry; }

 private:
  // The planets handler's data interface for a planet data file: the handler under 10000,
  // made and registered when there is none or it is no planets handler. Null when no
  // planets handler can be made.
  TPlanetDataInterface* FindOrMakePlanetHandler();
  // Registers a handler that implements the planet data interface as the planets handler.
  void KeepPlanetDataInterface(TLayerHandler* handler);
  void NoteProblem(const LFile& file, const std::string& what);

  TPlanetDataInterface* fPlanetDI = nullptr;                 // the planets handler's; not owned
  std::map<SInt32, TLayerHandler*> fHandlersByID;            // one entry per identifier
  std::multimap<SInt32, TLayerHandler*> fHandlersByOrder;    // every handler; owns them
  std::multimap<SInt32, TLayerHandler*>::iterator fCursor;   // of StartIterating
  std::vector<std::string> fFileProblems;

  static TLHList* sApplicationRegistry;
};
