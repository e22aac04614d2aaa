#pragma once
// The export of the objects a sky view draws in one frame, which the scene-data exporter (a
// plug-in built into the program, above the sky view) provides: the sky view's command asks
// for it here. Null while there is no exporter; the command is then disabled.

class LFile;
class TScene;

class TSceneDataExport {
 public:
  virtual ~TSceneDataExport();
  // One frame of the scene into the file, or into one the user chooses when the file is null.
  virtual void ExportDataToTextFile(const LFile* file, TScene* scene) = 0;

  static TSceneDataExport* sExporter;
};
