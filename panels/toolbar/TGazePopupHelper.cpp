/*
 * Builds the gaze display's menu and carries out the chosen entry. A frame's command is a base
 * plus its mode index, and DoPopup subtracts the same base to get the mode back. The helper holds
 * plain pointers to the display and the scene, so both must outlive it.
 */
#include "panels/toolbar/TGazePopupHelper.h"

#include "document/TSituation.h"
#include "foundation/strings/UStrings.h"
#include "framework/LMenu.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "scene/TScene.h"

namespace {
constexpr SInt16 kUnusedMenuID = 131;
constexpr short kMenuTexts = 10022;
constexpr UInt16 kMarkCharacter = 18;
constexpr short kFirstModeText = 32;
constexpr short kHeadingText = 37;
constexpr short kGoToText = 38;

// Takes the text by value because the indent is written into it. The entry goes in last, so right
// after this call CountItems is its item number.
void Append(LMenu* menu, LStr255 text, SInt32 command, bool indent) {
  if (indent) UStrings::AddMenuIndentToString(text);
  menu->InsertCommand(text, command, menu->CountItems());
}
}  // namespace

TGazePopupHelper::TGazePopupHelper(TGazeDirectionDisplay* display, TScene* scene)
    : TPopupHelper(kUnusedMenuID, 1, nullptr), fDisplay(display), fScene(scene) {}

void TGazePopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  Append(menu, LStr255(kMenuTexts, kHeadingText), kHeading, false);
  menu->DisableItem(menu->CountItems());
  menu->InsertSeparator(menu->CountItems());
  const UInt8 current = fDisplay != nullptr ? fDisplay->GetCoordinateMode() : 0;
  for (UInt8 mode = 0; mode < TGazeDirectionDisplay::kModeCount; ++mode) {
    // Text and command advance together: mode 2 takes text 34 and command 1403.
    Append(menu, LStr255(kMenuTexts, short(kFirstModeText + mode)), kFirstMode + mode, true);
    if (mode == current) menu->SetItemMark(menu->CountItems(), kMarkCharacter);
  }
  menu->InsertSeparator(menu->CountItems());
  Append(menu, LStr255(kMenuTexts, kGoToText), kGoToDialog, true);
}

bool TGazePopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (fDisplay == nullptr) return false;
  bool handled = false;
  // The five frames fill 1401 to 1405 and the go-to command is 1406, so a sixth mode would need
  // the commands renumbered.
  if (command >= kFirstMode && command < kFirstMode + TGazeDirectionDisplay::kModeCount) {
    fDisplay->SetCoordinateMode(UInt8(command - kFirstMode));
    handled = true;
  } else if (command == kGoToDialog) {
    TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    if (situation != nullptr) situation->ObeyCommand(kGoToDialogCommand, nullptr);
    handled = true;
  }
  // Runs after every command, since a new mode alone does not change the stored text.
  fDisplay->UpdateGaze();
  return handled;
}
