#pragma once
// The rows of the movies browser. Each medium of the cache is one disclosure group (its name
// row) whose rows show its duration, poster, placement sliders, projection mode and play
// buttons; media are grouped under sounds, still pictures and movies, parted by dividers.
// Every row describes its label column ('MvNP', style 2) and value column ('MvRT', style 1)
// or draws its value cell itself. The rows point to cache entries without owning them.

#include <cstdint>
#include <memory>

#include "presentation/movies_panel/TMoviesPanelEntry.h"
#include "ui/browser/TDataBrowserItem.h"

class TMovieBrowser;
class TUITexture;

// A heading of sounds, still pictures or movies.
class TMediaGroupItem : public TDataBrowserItem {
 public:
  explicit TMediaGroupItem(const LStr255& title) : TDataBrowserItem(true), fTitle(title) {}
  bool IsContainer() const override { return true; }
  bool UsesColumn(DataBrowserPropertyID column) const override;
  SInt16 GetLineHeight(const FRect&) override { return 22; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool DrawItemBackground(const FRect& rect, bool active, bool& handled) override;
  const LStr255& GetTitle() const { return fTitle; }

 private:
  LStr255 fTitle;
};

// The thin band between two media of a group.
class TDividerItem : public TDataBrowserItem {
 public:
  TDividerItem() : TDataBrowserItem(true) {}
  SInt16 GetLineHeight(const FRect&) override { return 18; }
  bool DrawItemBackground(const FRect& rect, bool active, bool& handled) override;
};

// The base of a medium's rows: its label (an item of string list 10211) and its entry.
class TMovieItem : public TDataBrowserItem {
 public:
  static constexpr SInt16 kLabelStrings = 10211;
  static constexpr SInt16 kLabelStyle = 2, kValueStyle = 1;

  TMovieItem(TMoviesPanelEntry* entry, SInt16 labelItem)
      : TDataBrowserItem(true), fCacheEntry(entry), fLabelItem(labelItem) {}

  SInt16 GetLineHeight(const FRect&) override { return 17; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  // A label stands flush right against its value: a row without a triangle gives it the
  // label column's whole width, not what its depth's indentation leaves.
  void ColumnRect2TextRect(DataBrowserPropertyID column, SInt16 nestingLevel, FRect& rect) override;
  // A click in the value column is the row's (-1); elsewhere the browser's.
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  // The value column's text; false for a row that draws its value itself.
  virtual bool GetValueText(LStr255&) { return false; }

  TMoviesPanelEntry* GetEntry() const { return fCacheEntry; }
  SInt16 GetLabelItem() const { return fLabelItem; }
  TMovieBrowser* GetMovieBrowser() const;

 protected:
  TMoviesPanelEntry* fCacheEntry;  // the cache's
  SInt16 fLabelItem;               // 0: no label
};

// A medium's name: the container of its rows.
class TMovieNameGroupItem : public TMovieItem {
 public:
  explicit TMovieNameGroupItem(TMoviesPanelEntry* entry) : TMovieItem(entry, 1) {}
  bool IsContainer() const override { return true; }
  bool GetValueText(LStr255& text) override;
};

// The duration: item 4 of list 10211 unless the medium lasts longer than a second.
class TMovieDurationItem : public TMovieItem {
 public:
  explicit TMovieDurationItem(TMoviesPanelEntry* entry) : TMovieItem(entry, 3) {}
  bool GetValueText(LStr255& text) override;
};

// The poster: a container without rows that shows the medium's poster while it is open; the
// poster is made only then. Its picture is kept while the row is open and let go when the row
// or the medium's name row closes, and with the row.
class TMoviePosterFrameItem : public TMovieItem {
 public:
  static constexpr SInt16 kClosedHeight = 18;

  explicit TMoviePosterFrameItem(TMoviesPanelEntry* entry);
  ~TMoviePosterFrameItem() override;
  bool IsContainer() const override { return true; }
  SInt16 GetLineHeight(const FRect& frame) override;
  // The label keeps to the band at the row's top, above the poster.
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void HandleNotification(SInt32 notification) override;
  // The picture drawn; null while the row has none.
  const TUITexture* GetPosterTexture() const { return fPosterTexture.get(); }

 private:
  void ReleasePoster();

  std::unique_ptr<TUITexture> fPosterTexture;
  const std::uint8_t* fPosterPixels = nullptr;  // the cache's pixels the picture was made of
};
