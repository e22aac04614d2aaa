#pragma once
// The favourites browser: an outline of the favourites folder (the data folder's stored
// views) with its documents, option files and sub-folders, bound to the scene of a sky
// window, into whose document a chosen favourite opens. The rows delete the key's row, ask
// each row for its height, indent 20 pixels a level and are 18 pixels high.
//
// Folders are listed with documents and option files only; entries whose display name is
// empty or "-" are left out. Rows come in name order.

#include <string>

#include "scene/TSceneAssociationMixin.h"
#include "ui/browser/TDataBrowser.h"

class LFile;
class TCorvantisDoc;

class TGoFileBrowser : public TDataBrowser, public TSceneAssociationMixin {
 public:
  static constexpr SInt16 kIndentPerLevel = 20;
  static constexpr SInt16 kDefaultRowHeight = 18;

  TGoFileBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                 LCommander* superCommander);
  ~TGoFileBrowser() override;

  // Binds the browser to the scene (null unbinds); the rows open favourites into its document.
  void SetScene(TScene* scene) override;
  // The document of the bound scene's situation, or none.
  TCorvantisDoc* GetDocument() const;

  // Removes every row and lists the favourites folder's top level; empty without the folder
  // (it is not created).
  void BuildFromGoFolder();
  // Lists the folder's favourites as rows at the end of parent's children (the top level
  // for none).
  void FillLevel(TDataBrowserItem* parent, const LFile& folder);

  // The favourites folder: the stored-views folder of the data folder. False without it
  // (created when asked).
  static bool GetFavouritesFolder(LFile& folder, bool create);
  // Changes the file's name (display name then 1, 2, 3 … then the extension) until nothing
  // of that name exists in its folder; false when no free name is found.
  static bool ConfirmUniqueLFile(LFile& file);
};
