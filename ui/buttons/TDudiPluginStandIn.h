#pragma once
// STAND-IN for what the observing subsystem offers the toolkit's web links: the standard
// placeholders of the program's addresses (the edition's name, its version and the further
// ones), filled in place. Until that subsystem is built, the edition's own replacement
// (TProduct) fills them.

class LStr255;

class TDudiPlugin {
 public:
  static void ReplaceStandardArgs(LStr255& url);
};
