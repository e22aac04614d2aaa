#pragma once
// TMovieBrowser ('MvBr'): the outline of the movie cache's media in the movies panel. The
// rows are made the first time the browser is shown (AddMoviesToDataBrowser), once: under a
// heading for sounds, still pictures and movies, in the order their first members come in
// the cache, each medium's rows, dividers between the media of a heading and after the last
// one. Rows are neither dragged nor flagged at the top level.

#include "scene/TSceneAssociationMixin.h"
#include "ui/browser/TDataBrowser.h"

class TMoviesPanelEntry;

class TMovieBrowser : public TDataBrowser, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'MvBr';
  static constexpr DataBrowserPropertyID kLabelColumn = 'MvNP', kValueColumn = 'MvRT';
  // Headings: string list 10211, items 28 (sounds), 29 (still pictures), 30 (movies).
  // Without media: items 31 and 32.
  static constexpr SInt16 kNoMediaItem = 31, kWhereMediaGoItem = 32;
  static constexpr SInt16 kSoundsTitle = 28, kStillsTitle = 29, kMoviesTitle = 30;

  explicit TMovieBrowser(LStream* stream);
  TMovieBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander);
  ~TMovieBrowser() override;

  void ShowSelf() override;
  // The rows, once; answers the rows already there when it did nothing, else the entries.
  SInt32 AddMoviesToDataBrowser();
  // Every row, open or closed.
  UInt32 CountAllRows();
  // Removes the dividers just before a heading.
  void CleanUpDividers();
  // The value column follows the browser's width.
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void DrawBackground(const FRect& rect, SInt32 row) override;
  // With no media found, two lines in the middle say where they go.
  void DrawSelf() override;
  // The rows of one medium under its heading (the edition says whether the screen is a dome).
  void AddEntryRows(TMoviesPanelEntry* entry, TDataBrowserItem* heading, bool sphericalScreen);
};
