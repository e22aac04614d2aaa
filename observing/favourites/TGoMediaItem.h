#pragma once
// A movie, sound or picture among the favourites. Its button bar ('Loca') plays, pauses,
// stops and rewinds the media in the sky window's scene; opened like an outline row it shows
// control rows: the duration and volume of what has sound, and for pictures and videos the
// projection, the opacity and, on a dome, the altitude, azimuth and width on the sky. The
// media's record is made in idle time the first time the bar is drawn; media that does not
// load shows no buttons and no control rows.

#include <memory>

#include "observing/favourites/TGoItem.h"
#include "observing/favourites/TFavouriteMovieRecord.h"

class TScene;

class TGoMediaItem : public TGoItem {
 public:
  static constexpr DataBrowserPropertyID kButtonsColumn = 'Loca';
  enum Button { kNoButton = 0, kStopRewindButton, kStopButton, kPlayButton, kPauseButton };

  explicit TGoMediaItem(const LFile& file);
  ~TGoMediaItem() override;

  bool IsContainer() const override { return true; }
  bool AcceptDragDropWithin() const override { return false; }
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void HandleNotification(SInt32 notification) override;
  bool MoveItem(TDataBrowserItem* target, SInt16 location) override;
  bool WantsMouseOvers() const override { return true; }
  // On a dome controller linked to its render machines: tells them that the favourites' media
  // changed, so that they read their movie folders again (a new or moved media favourite).
  static void TellRenderMachinesMediaChanged(TScene* scene);
  TUITexture* GetIconTexture() override;

  // Asks, then moves the file to the trash and removes the row; a file the trash does not
  // take stays, with its row and its record, and the user is told.
  virtual void DeleteFile();

  // Queues the row for loading, or adds its control rows once loaded.
  void ReadDataIfNotAlreadyRead();
  // Makes the record when there is none; true when its media is loaded.
  bool LoadMediaToQuickTime();
  // The control rows for the record's kind (none without a loaded record or with rows).
  void AddControlsItems();

  TFavouriteMovieRecord* GetMovie() const { return fMovie.get(); }
  // How often a record was made for the row (each medium is opened once).
  int GetLoadCount() const { return fLoadCount; }
  // The buttons in the bar, left to right, for the record's state (none without one).
  int GetButtons(Button buttons[3]) const;
  // The bar's button under the point (image coordinates) in the cell.
  Button ButtonAt(const FRect& cell, Point point) const;

  static int sLoadsMade;  // records made by every row (for measuring)

 private:
  FRect ButtonBar(const FRect& cell) const;
  void RememberOpen(bool open) const;
  void RestoreOpen();

  std::unique_ptr<TFavouriteMovieRecord> fMovie;
  int fLoadCount = 0;
  // The file's own icon, made when first asked for; null when the desktop has none.
  std::unique_ptr<TUITexture> fIconTexture;
  bool fIconAsked = false;
};
