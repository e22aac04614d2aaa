/*
 * Defines the settings that help buttons share, with internet help on at first.
 */
#include "ui/controls/THelpButton.h"

bool THelpButton::sUseInternetHelp = true;
LStr255 THelpButton::sInternetBase;
LStr255 THelpButton::sLocalBase;
LStr255 THelpButton::sExtension;
