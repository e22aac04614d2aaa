#pragma once
// The find window's panel follows the active sky view: installed into the sky view's hook
// once for the run.

class UFindSceneHook {
 public:
  static void Install();
};
