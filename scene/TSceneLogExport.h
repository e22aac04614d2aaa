#pragma once
// The export of the observing log of every object between the edition's first and last dates,
// which the observing log (above the sky view) provides: the sky view's command asks for it
// here. Null while there is none; the command is then disabled.

class TSceneLogExport {
 public:
  using Exporter = void (*)();
  static Exporter sExportLogs;
};
