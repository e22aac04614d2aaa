#pragma once
// The scene-data exporter: a plug-in built into the program, installed by the plug-in host
// with the other built-in plug-ins and spoken to through the same operations. Through the
// host's draw-time functions it sees every object the sky layers draw: it writes the objects
// of one forced frame of a sky view to a text file (a header line, then the line each layer
// made for each object), and it hands the Hipparcos/Tycho stars a sky view draws to that
// view's Hertzsprung-Russell diagram, which it also tells of the selected or pointed object.
//
// The file is text for other programs: UTF-8, one line per object ended by LF, the fields
// separated by string list 10081, item 8 (a tab).

#include <cstdint>
#include <string>

#include "plugins/TPlugin.h"
#include "scene/TSceneDataExport.h"

class LFile;
class TExportText;
class TScene;
class THRDiagramPane;
class TValueList;

class TSceneDataExporterPlugin : public TPlugin, public TSceneDataExport {
 public:
  static constexpr SInt32 kLayerDrawingOrder = 60500;
  static constexpr short kExportStrings = 10081;
  static constexpr short kFileNameItem = 7;
  static constexpr short kSeparatorItem = 8;

  explicit TSceneDataExporterPlugin(TValueList* preferences);
  ~TSceneDataExporterPlugin() override;

  std::int32_t DoOperation(std::int32_t operation, void* record) override;

  // Exports one frame of the scene into the file, or into one the user chooses when the file
  // is null (a cancelled choice writes nothing). Nothing without a scene. Throws LException
  // when the file cannot be written.
  void ExportDataToTextFile(const LFile* file, TScene* scene) override;
  // The header line, into the export under way (nothing when none is).
  void AddHeaderLineToTextFile();
  bool IsExporting() const { return fExportText != nullptr; }

  // The diagram bound to the scene, or null.
  static THRDiagramPane* DiagramOf(TScene* scene);

  // The draw-time functions the host calls.
  static std::int32_t SceneDataExporterDrawTimeSetup(PDrawSetup* setup);
  static void SceneDataExporterDrawTime(PDrawTimeObject* object);

  // The one exporter, null until it is made.
  static TSceneDataExporterPlugin* sSceneDataExporter;

 private:
  TExportText* fExportText = nullptr;  // the export under way, owned while it lasts
};
