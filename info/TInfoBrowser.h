#pragma once
// TInfoBrowser: the two-column browser of the info panel ('DatB'): the title column 'Titl',
// which carries the groups' open and close triangles, and the value column 'Desc'. It owns
// the information rows (info atoms) it shows and lays them out under group headings: every
// group opens and closes with a 10-pixel spacer, and atoms of different hundreds are
// separated by one. Rows have their own heights; embedded views follow their rows as the
// browser scrolls and resizes.

#include "scene/TSceneAssociationMixin.h"
#include "ui/browser/TDataBrowser.h"

class TInfoAtom;
class TInfoGroup;
class TInfoPanel;
class TSelection;

class TInfoBrowser : public TDataBrowser, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'DBin';
  static constexpr DataBrowserPropertyID kTitleColumn = 'Titl';
  static constexpr DataBrowserPropertyID kValueColumn = 'Desc';
  // The group ids of the layout (atoms carry them as their group).
  enum : UInt32 {
    kMainGroup = 0,
    kHRDiagramGroup = 10,
    kSceneViewGroup = 11,
  };
  // Layouts of the embedded views: the Hertzsprung-Russell diagram and a scene view.
  static constexpr SInt16 kHRDiagramView = 932;
  static constexpr SInt16 kSceneView = 933;

  explicit TInfoBrowser(LStream* stream);
  TInfoBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name, LCommander* superCommander);
  ~TInfoBrowser() override;

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  bool ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) override;
  void DrawBackground(const FRect& rect, SInt32 row) override;
  void AdjustImageSize(bool refreshHeader) override;

  // Takes the atoms (and every atom in them) and rebuilds every row; the selection (not
  // owned: the panel's current choice) or null for the scene and location. Null atoms
  // leave the browser empty.
  void SetInfoAtoms(TArray<TInfoAtom*>* atoms, TSelection* selection);
  // Adds the rows of the atoms of one group, under the parent or under a new heading.
  void AddGroupItem(const LStr255& title, UInt32 group, TInfoGroup* parent);
  // Moves embedded views to their rows.
  void AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh);
  // The two columns at half the frame width each, 'Titl' the disclosure column.
  void MakeColumns();

  TArray<TInfoAtom*>* GetInfoAtoms() const { return fInfoAtoms; }
  TSelection* GetSelection() const { return fSelection; }
  TInfoPanel* GetOwningPanel() const { return fOwningPanel; }
  void SetOwningPanel(TInfoPanel* panel) { fOwningPanel = panel; }
  // Pixels: the text margin of a cell and the cell's inset from the row's top.
  SInt16 GetTextMargin() const { return fCellMarginH; }
  SInt16 GetCellInset() const { return fCellMarginV; }
  // The frame width in pixels.
  SInt16 GetFrameWidth() const;
  // Counts the refreshes of the value column: a row's value computed in an older
  // generation is computed again before it is drawn.
  SInt32 GetValueGeneration() const { return fValueGeneration; }
  // A new generation, then the changed cells of the rows on screen redrawn (or only marked
  // for the next drawing when deferred).
  void RefreshValueColumn(bool deferred);

 private:
  void InitInfoBrowser();
  // The row made for the atom (null: none), as the layout table says.
  TDataBrowserItem* MakeRowForAtom(TInfoAtom* atom);
  void AddViewGroup(const LStr255& title, UInt32 group, TDataBrowserItem* viewRow, bool startsOpen);

  TInfoPanel* fOwningPanel = nullptr;          // not owned
  TArray<TInfoAtom*>* fInfoAtoms = nullptr;    // owned, with its atoms
  TSelection* fSelection = nullptr;            // not owned
  SInt32 fValueGeneration = 0;
};
