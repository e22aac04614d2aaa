/*
 * Serves the plug-in host through static callbacks, using one pass over the drawn objects for two
 * jobs: gathering text lines for an export and feeding stars to a diagram. An export sets
 * fExportText, adds the header, draws the scene and writes the file once drawing has returned.
 * While that pointer is set, the draw callback appends to it. The setup callback decides
 * beforehand whether names are wanted and whether the diagram starts a collection, and the draw
 * callback relies on both.
 */
#include "analysis/hr_diagram/TSceneDataExporterPlugin.h"

#include <cstring>
#include <memory>

#include "analysis/hr_diagram/THRDiagramPane.h"
#include "foundation/files/LFile.h"
#include "foundation/files/MacFileDialog.h"
#include "foundation/files/TExportText.h"
#include "foundation/strings/LString.h"
#include "platform/LException.h"
#include "plugins/TPluginReferences.h"
#include "scene/TScene.h"

namespace {

constexpr short kHeadingStrings = 10155;
constexpr short kNameHeading = 1, kRightAscensionHeading = 40, kDeclinationHeading = 41, kMagnitudeHeading = 39;
constexpr std::int32_t kHipparcosTycho = '  HT';
constexpr ExceptionCode kWriteFailed = -36;  // an I/O error

TScene* SceneOf(CVRef reference) {
  return static_cast<TScene*>(PluginReferences().Resolve(reference, TPluginReferences::kScene));
}

}  // namespace

TSceneDataExporterPlugin* TSceneDataExporterPlugin::sSceneDataExporter = nullptr;

// The draw-time functions are static and get no instance, so it is published here; until then they
// return at once.
TSceneDataExporterPlugin::TSceneDataExporterPlugin(TValueList*) {
  sSceneDataExporter = this;
  sExporter = this;
}

TSceneDataExporterPlugin::~TSceneDataExporterPlugin() {
  delete fExportText;
  // If a later exporter has taken the place, the pointer is left to it.
  if (sSceneDataExporter == this) sSceneDataExporter = nullptr;
}

THRDiagramPane* TSceneDataExporterPlugin::DiagramOf(TScene* scene) {
  // The cast gives null for a pane of another kind, so callers need one test for no scene and no
  // diagram.
  return scene != nullptr ? dynamic_cast<THRDiagramPane*>(scene->GetAttachedDiagramPane()) : nullptr;
}

std::int32_t TSceneDataExporterPlugin::DoOperation(std::int32_t operation, void* record) {
  switch (operation) {
    case kCVInitializeOp: {
      auto* init = static_cast<PInitialize*>(record);
      if (init == nullptr) break;
      init->ok = 1;
      init->wantsSettingsItem = 0;
      init->wantsIdle = 0;
      init->wantsWindow = 0;
      init->showWindow = 0;
      init->windowResourceID = 0;
      init->floatingWindow = 1;
      init->layerDrawingOrder = kLayerDrawingOrder;
      break;
    }
    case kCVNewSelectionOp:
    case kCVObjectUnderCursorOp: {
      // The object under the cursor comes as the first part of a larger record.
      const auto* selection = static_cast<const PSelection*>(record);
      if (selection == nullptr) break;
      if (THRDiagramPane* diagram = DiagramOf(SceneOf(selection->scene))) diagram->ShowUserLocationOfSelection(selection);
      break;
    }
    case kCVDrawTimeFunctionsOp: {
      auto* registration = static_cast<PDrawTimeRegistration*>(record);
      if (registration == nullptr) break;
      registration->flagged = 1;
      registration->setup = &SceneDataExporterDrawTimeSetup;
      registration->draw = &SceneDataExporterDrawTime;
      break;
    }
    default:
      break;
  }
  return 0;
}

void TSceneDataExporterPlugin::ExportDataToTextFile(const LFile* file, TScene* scene) {
  if (scene == nullptr) return;
  LFile destination;
  if (file == nullptr) {
    LStr255 chosenName;
    LFile start;
    long type = 'TEXT';
    const LStr255 prompt;
    if (!MacFileDialog::GetFileToSave(destination, chosenName, LStr255(kExportStrings, kFileNameItem), &type, start,
                                      &prompt))
      return;
  } else {
    destination = *file;
  }
  auto text = std::make_unique<TExportText>();
  // The local pointer owns the text and the member only lends it to the callbacks, so the member
  // has to be cleared before the text is destroyed, after a throw from the drawing too.
  fExportText = text.get();
  AddHeaderLineToTextFile();
  try {
    // Exactly one frame is drawn while the export is under way.
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
  } catch (...) {
    fExportText = nullptr;
    throw;
  }
  fExportText = nullptr;
  // This function writes nothing to the destination before this point, so a drawing that throws
  // leaves no partial export.
  if (!text->WriteToFile(destination)) throw LException(kWriteFailed);
}

void TSceneDataExporterPlugin::AddHeaderLineToTextFile() {
  if (fExportText == nullptr) return;
  const LStr255 separator(kExportStrings, kSeparatorItem);
  const short headings[4] = {kNameHeading, kRightAscensionHeading, kDeclinationHeading, kMagnitudeHeading};
  for (short item : headings) {
    fExportText->AppendMacRoman(LStr255(kHeadingStrings, item));
    fExportText->AppendMacRoman(separator);
  }
  fExportText->AppendUTF8("Cat. #");
  fExportText->AppendMacRoman(separator);
  fExportText->AppendUTF8("Other Data");
  fExportText->EndLine();
}

std::int32_t TSceneDataExporterPlugin::SceneDataExporterDrawTimeSetup(PDrawSetup* setup) {
  TSceneDataExporterPlugin* self = sSceneDataExporter;
  if (self == nullptr || setup == nullptr) return 0;
  bool answer = self->fExportText != nullptr;
  // The draw callback reads names just for an export; a frame collected for the diagram alone does
  // not ask for them.
  if (answer) setup->wantsNames = 1;
  TScene* scene = SceneOf(setup->scene);
  if (THRDiagramPane* diagram = DiagramOf(scene)) {
    // An earlier collection ends even when this frame starts no new one; otherwise the draw
    // callback would go on adding stars to it.
    diagram->StopCollecting();
    if (diagram->IsVisible() && !scene->IsPrinting() && scene->NeedNewNameLists()) {
      diagram->StartCollection();
      answer = true;
    }
  }
  return answer ? 1 : 0;
}

void TSceneDataExporterPlugin::SceneDataExporterDrawTime(PDrawTimeObject* object) {
  TSceneDataExporterPlugin* self = sSceneDataExporter;
  if (self == nullptr || object == nullptr) return;
  if (self->fExportText != nullptr && object->name != nullptr) {
    // A Pascal string: the first byte is the length, so 5 there means the text is bytes 1 to 5.
    const unsigned char* line = object->name;
    self->fExportText->AppendMacRoman(
        std::string_view(reinterpret_cast<const char*>(line + 1), std::size_t(line[0])));
    self->fExportText->EndLine();
  }
  // This test must follow the export part, because objects of other kinds belong in the file but
  // not in the diagram.
  if (object->idKind != kHipparcosTycho) return;
  THRDiagramPane* diagram = DiagramOf(SceneOf(object->scene));
  if (diagram != nullptr && diagram->IsCollecting()) diagram->AddDataPoint(object);
}
