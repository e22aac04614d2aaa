#pragma once
// A sub-folder of the favourites: it opens like an outline row, filling its rows from the
// folder the first time; whether it was open is kept in the preferences under its display
// name; the delete key (after asking) moves the folder to the desktop's trash. Selecting it
// cancels the opening of a document row selected just before.

#include "observing/favourites/TGoItem.h"

class TUITexture;

class TGoFolderItem : public TGoItem {
 public:
  explicit TGoFolderItem(const LFile& folder);
  ~TGoFolderItem() override;

  bool IsContainer() const override { return true; }
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  void HandleNotification(SInt32 notification) override;
  TUITexture* GetIconTexture() override;

  // Fills the row's children from the folder.
  void AddChildren(const LFile& folder);
  // Asks, then moves the folder to the trash and removes the row; a folder the trash does
  // not take stays, with its row, and the user is told.
  void DeleteFolder();

  static TUITexture sFolderIconPicture;

 private:
  void RememberOpen(bool open) const;
};
