/*
 * Builds the survey menu and turns a chosen command back into a survey name. Both directions count
 * three commands to a group from the first survey command, so their arithmetic must change
 * together.
 */
#include "layers/images/editor/TSkyViewPopupHelper.h"

#include "foundation/strings/UStrings.h"
#include "framework/LMenu.h"

TSkyViewPopupHelper::TSkyViewPopupHelper() : TPopupHelper(0, 0, nullptr) {}

void TSkyViewPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  for (SInt16 group = 1; group <= 6; ++group) {
    const LStr255 heading(kGroupStrings, group);
    menu->InsertCommand(static_cast<ConstStringPtr>(heading), kHeadingCommand, menu->CountItems());
    // The heading was just appended, so the new count is its index.
    menu->DisableItem(menu->CountItems());
    for (SInt16 item = 1; item <= 3; ++item) {
      LStr255 text(SInt16(kGroupStrings + group), item);
      if (group == 1 && item == 1) {
        text.Append(" (");
        text.Append(LStr255(kGroupStrings, kDefaultMarkItem));
        text.Append(")");
      }
      UStrings::AddMenuIndentToString(text);
      menu->InsertCommand(static_cast<ConstStringPtr>(text), kFirstSurveyCommand + 3 * (group - 1) + (item - 1),
                          menu->CountItems());
    }
  }
}

bool TSkyViewPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (command >= kFirstSurveyCommand && command <= kLastSurveyCommand) {
    const SInt32 offset = command - kFirstSurveyCommand;
    // Command 1308 has offset 7: 7 / 3 = 2 gives list 10312, the third group, and 7 % 3 + 1 gives
    // item 2.
    fChosenSurvey = LStr255(SInt16(kGroupStrings + 1 + offset / 3), SInt16(offset % 3 + 1));
  } else {
    fChosenSurvey = LStr255();
  }
  return true;
}
