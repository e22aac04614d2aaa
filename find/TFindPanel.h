#pragma once
// TFindPanel: the panel that finds objects by name. The user types a name, chooses how it is
// matched (begins with, equals, contains, ends with) and which database is searched; the
// panel looks the name up in the alias file, asks every layer of the window's situation for
// matches and lists the hits in its results browser, the same object found in several
// databases grouped under one row. A search runs one second after the last keystroke, at
// once on Return; while the user keeps typing, a longer text that contains the previous one
// is answered from the previous name hits without asking the layers for names again.
// Every sky window has one in its side panel (pane 'Find'); the find window holds one alone.
//
// The alias file (the cross-identification file, TFindPanelAliasFile.cpp) maps the common
// names users type to the catalogue designations the layers know: one entry a line,
// "alias<delimiter>designation", lines ended by CR or LF (or a pair of them), sorted by
// alias name in alias order (spaces and ASCII letter case do not count, then byte order). It
// lives in the data folder under the name of string-list item (10059, 3), whose '*' stands
// for the language of (5022, 1), and its delimiter is the one character of (10059, 4).
// The file is outside input and is never read whole: a lookup bisects over byte positions
// and reads a 512-byte window around each one, so a file without line ends, with lines
// longer than the window or out of order gives some answer or none, always in about
// log2(length) reads.

#include <memory>
#include <vector>

#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"
#include "selection/TSearchQuery.h"
#include "side_panels/TPanel.h"

class LFile;
class LFileStream;
class LMenu;
class LStr255;
class LStream;
class TDatabaseMenuItem;
class TFindEditText;
class TLayer;
class TScene;
class TSelection;
class TSelectionBrowser;
class TSelectionItem;
class TSelectionList;
class TSituation;
class TTrigger;

// The panel's messages and panes.
constexpr SInt32 msg_FindTextChanged = 'Edit';
constexpr SInt32 msg_FindModeChanged = 'Type';
constexpr SInt32 msg_FindPanToObject = 'PanF';
constexpr SInt32 msg_FindZoom = 'Zoom';
constexpr SInt32 msg_FindWeb = 'WebF';
// The string list of the panel's texts (database names, status texts, menu items).
constexpr SInt16 kFindStrings = 10004;
// The largest number of hits of a full search.
constexpr SInt32 kFindMaxResults = 300;

class TFindPanel : public TPanel, public LListener {
 public:
  static constexpr OSType class_ID = 'Find';

  explicit TFindPanel(LStream* stream);
  ~TFindPanel() override;

  void FinishCreateSelf() override;
  void ShowSelf() override;
  LCommander* GetTargetWeShouldUse() override;
  void ListenToMessage(const TMessage* message) override;
  void SetScene(TScene* scene) override;

  // ---- searching (TFindPanelSearch.cpp)
  // The search the field's text asks for: nothing when the text is that of the last full
  // search, a refinement when it safely can, else a full search.
  void DoFind();
  void FullSearch();
  void RefinePreviousSearch(const LStr255& text);
  void AddSelectionToResultsListView(TSelection* selection);
  TSelectionItem* FindMatchInExistingResults(TSelection* selection);
  void AddSelectionsFromPassedList(const TSelectionList* list);
  // Widens the resizable columns to their widest text, once, on the first rows listed.
  void FitColumnsToRows();
  void SetWindowStandardSize();

  // ---- what the user sees (TFindPanelInterface.cpp)
  void DoStatusPane();
  static LMenu* GetTextSearchTypeMenu();
  // Locks the scene's view on the object as an undoable change (nothing without a scene).
  static void CentreFoundObject(TScene* scene, TSelection* selection);
  // The scene that shows the situation: the active one when it does, else the first.
  static TScene* SceneShowing(TSituation* situation);

  TSearchQuery& GetQuery() { return fQuery; }
  TSelectionBrowser* GetResultsBrowser() const { return fResultsBrowser; }
  TFindEditText* GetEditText() const;
  TTrigger* GetTrigger() const { return fTrigger.get(); }
  const std::vector<TSelection*>& GetNameResults() const { return fNameResults; }
  const std::vector<TSelection*>& GetCatalogueResults() const { return fCatalogueResults; }
  // The layers asked for names and for catalogue designations since the counters were set
  // to 0 (the figures of the searches).
  UInt32 fLayersAskedForNames = 0;
  UInt32 fLayersAskedForCatalogues = 0;

  // ---- class-wide name lookups (TFindPanelSearch.cpp)
  static TSelection* IsObjectInLayer(const LStr255& name, TLayer* layer, ObjectType type);
  static TSelection* MakeSelectionByNameAndKey(TSituation* situation, const LStr255& name, UInt32 key);
  static bool RemoveSelectionFromResults(TSelection* selection);
  // The database numbers handed out at run time (from 2000).
  static SInt32 sSearchableKindCommands;
  // The searchable databases, sorted by group then upper-cased name; built on first use.
  static const std::vector<TDatabaseMenuItem*>& GetDatabaseMenuItems();
  // Forgets the list (the tests' registries change between tests).
  static void DisposeDatabaseMenuItems();
  // The preferences the panel's check boxes set (pan-to-object on, 'Zoom' 1 by default).
  static bool sPanToObject;
  static UInt8 sFindZoom;

  // ---- the alias file (TFindPanelAliasFile.cpp)
  // The alias line whose name matches (whole-field: equals in alias order; else begins
  // with); the target text after the first delimiter and the alias name before it. False
  // for an empty name, without the file (opened on first use, tried again next time) or
  // without a matching line that holds the delimiter.
  static bool FindAliasName(const LStr255& name, LStr255& target, bool wholeField, LStr255& aliasName);
  // Bisection of a sorted file for the line whose key field (the part before the first
  // delimiter) matches the key; the whole line, or an empty one and false.
  static bool BinarySearchFileForLineStartingWith(LStream* file, const LStr255& key, unsigned char delimiter,
                                                  LStr255& line, bool wholeField);
  // The line around the byte offset (0-based), read from a window of 512 bytes starting 256
  // before it; an offset on a line end reads the line it ends; at most 255 bytes.
  static void GetStringAt(LStream* file, SInt32 offset, LStr255& line);
  // Sorts the file's lines into alias order by their part before the delimiter, each
  // written back ended by a CR; blank lines are dropped. The sorted lines go to a
  // temporary file beside it that then takes its place, so a failure leaves the old file
  // whole. False when the file cannot be read, holds a line longer than 255 bytes, or the
  // new file cannot be written or put in place.
  static bool SortFile(LFile& file, unsigned char delimiter);
  // Alias order: both strings stripped of spaces at the ends, every space removed,
  // upper-cased, then compared byte by byte (negative, 0 or positive).
  static SInt16 CompareStrings(const LStr255& a, const LStr255& b);

  // The alias file, opened by the first lookup that finds it and kept open.
  static LFileStream* sCrossIDFile;
  // Closes the alias file; the next lookup opens it again.
  static void CloseCrossIDFile();

 private:
  void DeleteResults();
  // The text of the search field, stripped of spaces at the ends (empty without a field).
  LStr255 FieldText() const;
  // The search mode of the 'Type' pop-up (3 outside 1 to 4).
  SearchModeT PopupMode() const;
  void SearchLayersForName();
  // The objects the plug-ins find for the search text, by name, after those of the layers.
  void AddPluginFinds();
  // The solar system as a tree of body rows under the Sun's (opened).
  void AddSolarSystemTree();
  // Switches the browser between the tree and ordinary results, each with the sort column
  // it had last.
  void UseSolarSystemSort(bool tree);

  TSearchQuery fQuery;
  bool fShowsSolarSystem = false;  // the rows are the solar-system tree
  std::unique_ptr<TTrigger> fTrigger;
  bool fColumnsFitted = false;
  TSelectionBrowser* fResultsBrowser = nullptr;  // the 'DatB' pane, not owned
  std::vector<TSelection*> fNameResults;          // owned
  std::vector<TSelection*> fCatalogueResults;     // owned
  // The search text (as the query keeps it) that the rows were last listed for: a refined
  // list shows a longer text than the last full search's.
  LStr255 fListedText;
};
