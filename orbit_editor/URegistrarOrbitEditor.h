#pragma once
// The orbit editor's classes for the layouts ('OEdi' the window, 'CEdi', 'AsEd', 'AMEd' and
// 'NAEd' its element pages), and the body commands that open it: Edit Orbit and the
// additions of a comet, an asteroid or a child of the body.

class URegistrarOrbitEditor {
 public:
  static void RegisterOrbitEditorClasses();
  static void InstallCommandHooks();
};
