/*
 * Puts the open command into a favourite document's contextual menu ahead of whatever the base
 * popup inserts, and answers both it and the open-and-zoom command with the row's undoable
 * opening, passing other commands to the base.
 */
#include "observing/favourites/TGoFileItemPopup.h"

#include "framework/LMenu.h"
#include "observing/favourites/TGoFileItem.h"

namespace {
constexpr SInt16 kFavouritesStrings = 10282, kOpenItem = 4;
}  // namespace

TGoFileItemPopup::TGoFileItemPopup(TGoFileItem* row) : TGoItemPopup(row), fFileRow(row) {}

TGoFileItemPopup::~TGoFileItemPopup() = default;

void TGoFileItemPopup::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  menu->InsertCommand(LStr255(kFavouritesStrings, kOpenItem), kOpenCommand, menu->CountItems());
  TGoItemPopup::BuildPopup(menu);
}

bool TGoFileItemPopup::DoPopup(SInt32 command) {
  if (fFileRow != nullptr && (command == kOpenCommand || command == kOpenAndZoomCommand)) {
    fFileRow->OpenFileWithUndo();
    return true;
  }
  return TGoItemPopup::DoPopup(command);
}
