#pragma once
// The advanced telescope panel's browser ('TelB') and its status rows: the telescope's status
// atoms (its two status texts, right ascension and declination, altitude and azimuth), each
// asked of the panel anew whenever its row shows, in groups parted by spacer rows; and the
// panel's group headings, whose embedded control views follow their rows.

#include "selection/TInfoAtom.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItem.h"
#include "ui/browser/TGroupHeading.h"

class TAdvancedTelescopePanel;
template <class T>
class TArray;

// One status atom; its text is its panel's.
class TScopeStatusAtom : public TInfoAtom {
 public:
  static constexpr UInt32 kGroup = 13;
  TScopeStatusAtom(UInt32 type, const LStr255& title, TAdvancedTelescopePanel* owner);
  void GetDescriptorString(LStr255& out, TScene* scene, bool displayForm) override;
  bool GetHasDynamicDescriptor() override { return true; }

 private:
  TAdvancedTelescopePanel* fOwner;  // not owned
};

class TTelescopePanelBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'TelB';
  static constexpr DataBrowserPropertyID kTitleColumn = 'Titl', kDescriptionColumn = 'Desc';

  explicit TTelescopePanelBrowser(LStream* stream);
  ~TTelescopePanelBrowser() override;

  // Takes the atoms (owned from now on) and builds their rows under the parent.
  void SetInfoAtoms(TArray<TInfoAtom*>* atoms, TDataBrowserItem* parent);
  void AdjustImageSize(bool refreshHeader) override;
  // Every embedded view among the rows (and the children of open rows) follows its row.
  void AdjustImageSizeForItems(DataBrowserItemArray* rows, bool redraw);
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  // The rows lie on the panel's own background, as its embedded control views do.
  void DrawBackground(const FRect& rect, SInt32 row) override;
  // The two columns split the frame's width: "Titl" half of it, "Desc" the rest.
  void SplitColumns();

 private:
  TArray<TInfoAtom*>* fAtoms = nullptr;  // owned
};

// A status row: the atom's title right-aligned, its text (asked anew each time) left-aligned.
class TScopeStatusAtomDatabrowserItem : public TDataBrowserItem {
 public:
  explicit TScopeStatusAtomDatabrowserItem(TInfoAtom* atom);
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID) const override { return true; }
  SInt16 GetLineHeight(const FRect&) override { return 16; }
  TInfoAtom* GetAtom() const { return fAtom; }
  const LStr255& GetCachedText() const { return fCache; }

 protected:
  TInfoAtom* fAtom;  // the browser's
  LStr255 fCache;
};

// The row of the second status text, which may run long: it takes the lines the text needs
// at the present width of the "Desc" column.
class TScopeStatusDescriptionItem : public TScopeStatusAtomDatabrowserItem {
 public:
  using TScopeStatusAtomDatabrowserItem::TScopeStatusAtomDatabrowserItem;
  // "Desc" is drawn by the row itself (DrawItem), wrapped at its spaces.
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  // The wrapped text's height at the present width of "Desc"; 60 without an atom or with
  // "Desc" hidden.
  SInt16 GetLineHeight(const FRect&) override;
};

// The panel's group headings.
class TTelescopeBrowserGroupItem : public TGroupHeading {
 public:
  using TGroupHeading::TGroupHeading;
};
