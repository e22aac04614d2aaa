// Document files as the program opens them: the input's first byte chooses the file's
// name (a document of the older binary kind, 'xDOC', or a text file) and whether the read
// asks for a full reset; the rest is the file's contents, read by a document whose
// situation is shown by a scene (no window, no OpenGL), as reading a file, a revert or
// opening does. Refused files must leave through the reader's own refusal (false), never by
// an exception, a crash or a sanitizer report, and the document must stay writable after
// each read.
//
// The chart carries the field-of-view indicator layer and its side panel, which reads the
// chart's own indicators from a document: the flag "ChartIndicators", the count
// "IndicatorCount" and the numbered indicators ("Indicator_IndicatorName3" ...). The
// indicators read must be written back, and their count stays within what the text holds.
//
// The same file is read as a favourite's row reads it (the value list alone, without
// opening it), which must refuse it the same way or give the whole list.
//
// With bit 4 of the first byte set, the rest is instead the stored forms of selections as
// documents and value lists hold them: a run of stream records (of a document of version
// 5, 20 or the newest, by bits 8 and 16) and a value list of numbered selections. A short
// record may only throw the stream's read error; whatever is made is copied, compared and
// written back in both forms.

#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneRenderServices.h"
#include "selection/TSelection.h"
#include "indicators/TIndicatorPanel.h"
#include "foundation/files/LDataStream.h"

namespace {

struct World {
  World() {
    fuzzsupport::ScratchFolder();
    setenv("CORVANTIS_RESOURCES", CORVANTIS_SOURCE_DIR "/resources", 1);
    LWindow::sMakeSystemWindows = false;
    TFileFinder::Init();
    fRegistry = std::make_unique<TLHList>();
    TLHList::SetApplicationRegistry(fRegistry.get());
    TSituation::SetupToolboxStatics();
    TIndicatorBase::RegisterClasses();
    fRegistry->AddLayerHandler(new TTelradLH);  // its file in the scratch preferences folder
    fSituation = std::make_unique<TSituation>();
    SPaneInfo pane;
    pane.paneID = 'SkyV';
    pane.width = 400;
    pane.height = 300;
    pane.visible = true;
    pane.enabled = true;
    SViewInfo view;
    view.imageWidth = pane.width;
    view.imageHeight = pane.height;
    fScene = std::make_unique<TScene>(pane, view, fSituation.get(), 0.0, 0.0, -1.0, -1.0, true);
    // The document finds its chart's scene through the sky view's services, and the scene
    // hands the panel its part of the list.
    TSceneRenderServices::Install();
    fPanel = std::make_unique<TIndicatorPanel>(pane, view, nullptr);
    fPanel->SetScene(fScene.get());
    fDocument = std::make_unique<TCorvantisDoc>(fSituation.get());
    fDocumentPath = fuzzsupport::ScratchFolder() + "/Fuzzed.corvantis";
    fTextPath = fuzzsupport::ScratchFolder() + "/Fuzzed.txt";
  }
  std::unique_ptr<TLHList> fRegistry;
  std::unique_ptr<TSituation> fSituation;
  std::unique_ptr<TScene> fScene;
  std::unique_ptr<TIndicatorPanel> fPanel;  // no browser: it reads and writes, shows nothing
  std::unique_ptr<TCorvantisDoc> fDocument;
  std::string fDocumentPath;
  std::string fTextPath;
};

void Exercise(const TSelection& made) {
  std::unique_ptr<TSelection> copy(made.Clone());
  if (copy == nullptr) std::abort();
  (void)copy->AreEqual(&made);  // not always true: extents that are not numbers equal nothing
  (void)copy->GetKey(nullptr);
  LStr255 name;
  copy->GetName(name, nullptr);
  LHandleStream stream;
  made.WriteSelf(&stream);
  stream.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TSelection> back(TSelection::CreateSelectionFromStream(&stream));
  TValueList list(static_cast<unsigned char>(1), 2L);
  made.WriteToValueList(&list, 3);
  std::unique_ptr<TSelection> listed(TSelection::CreateSelection(&list, 3));
  if (listed == nullptr || listed->GetClassID() != made.GetClassID()) std::abort();  // a written kind reads back
}

void ReadSelectionForms(const std::uint8_t* data, std::size_t size, std::uint8_t choice) {
  TSelection::RegisterPlainClasses();
  const long version = (choice & 8) ? 5 : (choice & 16) ? 20 : TSelection::kCurrentStreamVersion;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  LDataStream records(bytes.data(), SInt32(bytes.size()));
  while (records.GetMarker() < records.GetLength()) {
    const SInt32 before = records.GetMarker();
    try {
      std::unique_ptr<TSelection> made(TSelection::CreateSelectionFromStream(&records, version));
      if (made) Exercise(*made);
    } catch (const LException& error) {
      if (error.GetErrorCode() != kStreamReadErr) std::abort();
      break;
    }
    if (records.GetMarker() <= before) std::abort();  // a record that reads nothing never ends
  }
  LDataStream text(bytes.data(), SInt32(bytes.size()));
  std::unique_ptr<TValueList> list;
  try {
    list = std::make_unique<TValueList>(&text, 1, nullptr, 1);
  } catch (const LException&) {
    return;  // malformed text is refused
  }
  for (long number : {0L, 1L, 2L, 9999L, 10000L, 10003L, -1L, -9999L}) {
    std::unique_ptr<TSelection> made(TSelection::CreateSelection(list.get(), number));
    if (made) Exercise(*made);
  }
}

World& TheWorld() {
  static World* world = new World;  // left standing at exit: the scene outlives the statics' order
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > fuzzsupport::kMaximumInput) return 0;
  const std::uint8_t choice = data[0];
  if (choice & 4) {
    ReadSelectionForms(data + 1, size - 1, choice);
    return 0;
  }
  World& world = TheWorld();
  const std::string& path = (choice & 1) ? world.fTextPath : world.fDocumentPath;
  fuzzsupport::WriteFile(path, data + 1, size - 1);
  LFile file(path);
  try {
    world.fDocument->ReadFromFile(&file, (choice & 2) != 0, false, false);
  } catch (const LException&) {
    std::abort();  // the reader lets a class-library exception out
  }
  // A favourite's row reads the same file for its texts, with the same checks: a list only
  // for whole text, nothing for the older binary form, never an exception.
  try {
    bool olderForm = false;
    std::unique_ptr<TValueList> stored = TCorvantisDoc::ReadStoredValueList(file, &olderForm);
    if (stored != nullptr && olderForm) std::abort();
  } catch (const LException&) {
    std::abort();
  }
  // Each indicator read took at least one entry of the text.
  if (TTelradLayer* layer = world.fPanel->GetIndicatorLayer(); layer != nullptr && layer->GetUserIndicators().size() > size)
    std::abort();
  // Whatever was read, the document writes itself in both forms.
  try {
    LHandleStream snapshot;
    world.fDocument->WriteToOlderStream(snapshot, kDocumentSnapshotVersion);
    TValueList list(static_cast<unsigned char>(1), 2L);
    world.fDocument->WriteToValueList(&list);
  } catch (const LException&) {
    std::abort();
  }
  return 0;
}
