#pragma once
// How the sky view steps the observer's elevation for its elevation commands ('[' and ']')
// and for the wheel with Control held: one undoable step up or down. The control panels'
// elevation icon installs its stepping here (Set); until then the scene's stand-ins are
// asked, which do nothing.

class TScene;

class TSceneElevationSteps {
 public:
  // lowest and highest: metres the step may not leave.
  using StepProc = void (*)(TScene* scene, bool up, double lowest, double highest);

  // Null goes back to the stand-in.
  static void Set(StepProc proc);
  static StepProc Get();
  static void StepViaValueList(TScene* scene, bool up, double lowest, double highest);
};
