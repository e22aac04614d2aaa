#pragma once
// The owner of one kind of sky content (stars, planets, a grid, the background ...) for the
// whole run. Made once at start-up and registered in the layer-handler registry (TLHList)
// under its handler identifier and its drawing order, it keeps the program-wide side of
// its content: data, preferences, the option manager's current (scrap) and default option
// sets, the menu commands; and it makes the content's layer in every situation.
//
// Every content kind derives a handler and a layer (TLayer); this is the base of the
// handlers, with the behaviour the kinds keep unless they say otherwise.

#include <utility>
#include <vector>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class LFileStream;
class LWindow;
class TDatabaseMenuItem;
class TLayer;
class TLayerOptions;
class TSelection;
class TSituation;
class TValueList;

// String lists of the handlers' texts.
constexpr SInt16 kLayerNameStrings = 10001;       // item 8: the name of a handler without one of its own
constexpr SInt16 kLayerNameItem = 8;
constexpr SInt16 kTranslationContextStrings = 10107;  // item 55: the context of layer names
constexpr SInt16 kLayerNameContextItem = 55;
constexpr SInt16 kImageFolderStrings = 10124;     // item 3: the image folder pattern, "*" the layer name
constexpr SInt16 kImageFolderPatternItem = 3;

// The longest name of a layer's image folder, characters.
constexpr UInt8 kMaxImageFolderName = 32;

// The first of the menu commands taken by handlers that make theirs at run time, and the
// limit past which the registry loads no further custom catalogue.
constexpr SInt32 kFirstCustomMenuCommand = 5220;
constexpr SInt32 kCustomMenuCommandLimit = 5400;

class TLayerHandler {
 public:
  // Sets the identifier and the drawing order; no commands, no option sets, the name of
  // string list 10001 item 8.
  TLayerHandler(SInt32 handlerID, SInt32 drawingOrder);
  // Deletes the scrap set, then the default set.
  virtual ~TLayerHandler();

  TLayerHandler(const TLayerHandler&) = delete;
  TLayerHandler& operator=(const TLayerHandler&) = delete;

  // ---- preferences (the base keeps none)
  virtual void ReadPrefsFromValueList(TValueList* prefs);
  virtual void WritePrefsToValueList(TValueList* prefs);
  virtual void FactoryDefaultPrefs();

  // The content's layer in the situation, owned by the caller; null when the content has
  // no layer there.
  virtual TLayer* CreateNewLayer(TSituation* situation) = 0;
  // A text file of the data folder offered at start-up: true when the handler takes it (it
  // then keeps or closes the stream); the base takes none.
  virtual bool ReadInTextFile(LFileStream* stream, LWindow* window);

  // Copies between the scrap and the default set (when both exist) with the fade switch
  // off, then broadcasts 13000 from the set that received the copy.
  virtual void Default2Scrap();
  virtual void Scrap2Default();
  // The scrap set and the default set (either may be null).
  virtual void GetSettings(TLayerOptions** outScrap, TLayerOptions** outDefault);
  // Further pairs (scrap, default) of a handler with more than one option set, appended in
  // the order the option manager lists them after the handler's own; the base has none.
  virtual void AddMoreSettings(std::vector<std::pair<TLayerOptions*, TLayerOptions*>>& pairs);

  // The find panel's databases and the selectable objects of the content (none in the
  // base); the object kinds the content offers (the base offers the wildcard kind).
  virtual void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases);
  virtual void AddSelectableObjects(std::vector<TSelection*>* objects);
  virtual void AddAvailableTypes();

  void GetLayerName(LStr255& outName) const { outName = fName; }
  // The name translated by the program's translator (context: string list 10107 item 55).
  void GetLayerNameForDisplay(LStr255& outName) const;
  // The folder of the layer's images: string list 10124 item 3 with its first "*" replaced
  // by the name, the name shortened so that the folder name has at most 32 characters.
  void GetImageFolderName(LStr255& outName) const;

  SInt32 GetHandlerID() const { return fHandlerID; }
  SInt32 GetDrawingOrder() const { return fDrawingOrder; }
  SInt32 GetLayerCommand() const { return fLayerCommand; }
  SInt32 GetSettingsCommand() const { return fSettingsCommand; }
  SInt32 GetLabelCommand() const { return fLabelCommand; }

  // Handlers whose menu commands are made at run time (images, panoramas, custom
  // catalogues, 3D galaxies) take three consecutive numbers, in the order layer, settings,
  // label command.
  void TakeCustomMenuCommands();
  static SInt32 sLastCustomMenuCommand;  // the next number to take; 5220 at start

  // Marks an object kind available in the type menus; installed by the selection subsystem
  // (null until then).
  using TurnKindOnProc = void (*)(OSType kind);
  static TurnKindOnProc sTurnKindOn;

 protected:
  SInt32 fLayerCommand = 0;     // switches the layer on and off; 0 = none
  SInt32 fSettingsCommand = 0;  // opens the layer's settings
  SInt32 fLabelCommand = 0;     // switches the layer's labels
  SInt32 fSpareCommand = 0;
  SInt32 fHandlerID;     // the registry's key; names the content in option sets and documents
  SInt32 fDrawingOrder;  // smaller is drawn earlier
  LStr255 fName;
  TLayerOptions* fScrapOptions = nullptr;    // owned; may be null
  TLayerOptions* fDefaultOptions = nullptr;  // owned; may be null
};
