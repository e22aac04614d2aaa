#pragma once
// Registers the location dialog's classes and installs its openers.

class URegistrarLocationDialog {
 public:
  static void RegisterLocationDialogClasses();
};
