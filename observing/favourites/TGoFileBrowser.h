#pragma once
// The favourites browser: an outline of the favourites folder (the data folder's stored
// views) with its documents, option files, media files and sub-folders, bound to the scene
// of a sky window, into whose document a chosen favourite opens. The rows delete the key's
// row, ask each row for its height, indent 20 pixels a level and are 18 pixels high.
//
// Each folder's rows come in the order of its order file (UGoOrderFile), under the names
// stored there; rows without an entry come last (900000), among themselves by name. Entries
// whose display name is empty or "-" are left out. The order files are written when a
// folder row goes and when the browser goes.
//
// Rows are dragged within the browser to reorder them or move them into folders (a folder
// never into itself); files and folders dropped from the desktop are copied in and become
// rows by what they hold.

#include <string>

#include "scene/TSceneAssociationMixin.h"
#include "ui/browser/TDataBrowser.h"

class LFile;
class TCorvantisDoc;
class TGoItem;
class TValueList;

class TGoFileBrowser : public TDataBrowser, public TSceneAssociationMixin {
 public:
  static constexpr SInt16 kIndentPerLevel = 20;
  static constexpr SInt16 kDefaultRowHeight = 18;

  TGoFileBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                 LCommander* superCommander);
  ~TGoFileBrowser() override;

  // Binds the browser to the scene (null unbinds); the rows open favourites into its
  // document, whose favourites browser this becomes.
  void SetScene(TScene* scene) override;
  // The document of the bound scene's situation, or none.
  TCorvantisDoc* GetDocument() const;

  // Removes every row and lists the favourites folder's top level; empty without the folder
  // (it is not created).
  void BuildFromGoFolder();
  // Lists the folder's favourites as rows at the end of parent's children (the top level
  // for none).
  void FillLevel(TDataBrowserItem* parent, const LFile& folder);
  // Writes the folder's order file for the rows of that level (places 1…N in their order)
  // and, first, those of the sub-folders whose rows are filled. Nothing for no rows.
  static void WriteGoOrderFile(const LFile& folder, DataBrowserItemArray* rows);

  // ---- adding favourites (the document's commands)
  // Saves the document as a new favourite (named "Untitled", or after its window) in the
  // folder of the selected row, adds its row and starts naming it.
  void AddFavourite(TCorvantisDoc* document, bool useWindowTitle);
  // A document that came from a favourite asks whether to replace it; others are added.
  void SaveFavourite(TCorvantisDoc* document);
  // A new sub-folder beside the selected row, ready for naming; none when its name is taken.
  // The new row, or none.
  TGoItem* AddFavouriteFolder();
  // Asks for a media file and adds it (AddMediaFile).
  void AddMediaFavourite();
  // Copies the file into the folder of the selected row and adds its row; a file that cannot
  // be copied adds nothing and the user is told. The new row, or none.
  TGoItem* AddMediaFile(const LFile& file);
  // Shows the favourites tab of the scene's window.
  void RevealGoPanel();
  // The folder a new favourite goes into, and its row (none: the top level); false when the
  // favourites folder cannot be made.
  bool FolderForNewFavourite(LFile& folder, TDataBrowserItem*& parent, bool besideSelection);

  // ---- dragging
  bool ItemIsAcceptable(LDragTask* drag, UInt32 itemReference) override;
  void InsideDropArea(LDragTask* drag) override;
  void ReceiveDragItem(LDragTask* drag, UInt32 itemReference, UInt16 flavourCount, const Rect& bounds) override;
  // A file or folder dropped from outside on the row (none: after the last row) at the
  // location: copied into the folder the drop names and added as a row there. The new row,
  // or none (and the user told why) when it is not a readable file or folder or cannot be
  // copied.
  TGoItem* ReceiveFile(const LFile& file, TDataBrowserItem* target, SInt16 location);
  // Why a dropped path cannot be taken (an item of string list 10282), or 0 when it can.
  static SInt16 RefusalOfDroppedPath(const std::string& path);

  // The favourites folder: the stored-views folder of the data folder. False without it
  // (created when asked).
  static bool GetFavouritesFolder(LFile& folder, bool create);
  // Changes the file's name (display name then 1, 2, 3 … then the extension) until nothing
  // of that name exists in its folder; false when no free name is found.
  static bool ConfirmUniqueLFile(LFile& file);
  // The document commands the browser carries out for its document (7911, 7912, 7914,
  // 7917); installed into the documents when a browser is made.
  static bool ObeyDocumentCommand(TCorvantisDoc* document, SInt32 command);

 private:
  // The new row inserted into parent (none: the top level), its folders opened, revealed
  // and selected.
  void ShowNewRow(TGoItem* row, TDataBrowserItem* parent);
  void ReportAddFailure(const LFile& file, SInt16 reasonItem) const;
};
