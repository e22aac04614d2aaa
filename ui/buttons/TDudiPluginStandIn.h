#pragma once
// STAND-IN for what the observing subsystem offers the toolkit's web links: the standard
// placeholders of the program's addresses (the edition's name, its version and the further
// ones), filled in place. Until that subsystem is built, the edition's own replacement
// (TProduct) fills them.

class LArray;
class LStr255;

class TDudiPlugin {
 public:
  static void ReplaceStandardArgs(LStr255& url);

  // The observing log, as the toolbar's log popup reads it. The plug-in's one instance is
  // null while it is not loaded (always, until the observing subsystem is built).
  static TDudiPlugin* sOnlyInstance;
  virtual ~TDudiPlugin();
  // Appends to the list (of TEnclosure pointers) a new log-entry object for every log entry
  // dated strictly between the two Julian dates (UT); the caller owns them. None here.
  virtual void BuildListOfLogsAroundDate(double from, double to, LArray& list);
};
