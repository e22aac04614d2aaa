// Printing a document's sky view as a chart: one pane, or three (naked eye above the
// eyepiece on the left, the finder the full height on the right), a caption, a field-of-view
// line under each pane and, on request, a legend band. Every pane is a copy of the document's
// scene drawn off screen, without OpenGL, at the printer's resolution; the page goes to the
// printer (or to a file) as PDF. The document is put back from a value list of itself on
// every path, so that the chart's settings never outlive the printout.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TDocumentSceneServices.h"
#include "document/TPrintPreferences.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "platform/Resources.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "document_dialogs/TPrintFieldMenu.h"
#include "framework/LCheckBox.h"
#include "framework/LDialogBox.h"
#include "framework/LPopupButton.h"
#include "framework/LStdRadioButton.h"
#include "framework/StDialogHandler.h"
#include "framework/UPrinting.h"
#include "framework/UReanimator.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "ui/alerts/UModalDialogs.h"
#include "layers/TLayer.h"
#include "layers/TChunkedLayer.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "platform/PrintOutput.h"
#include "platform/QuickDraw.h"
#include "platform/TextUtils.h"
#include "foundation/geometry/TPolar.h"
#include "projection/TProjector.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeFormatting.h"

namespace {

constexpr SInt16 kAlertStrings = 10030;
constexpr SInt16 kPrintFailedItem = 111;
constexpr SInt16 kPrintFailedExplanationItem = 112;
constexpr double kFullSkyField = 3.3335788713091694;  // 191 degrees, radians
constexpr SInt32 kStarsLayerID = 9000;
constexpr SInt32 kLocalSystem = 1;                    // the local horizon
constexpr SInt32 kJ2000System = 4;                    // J2000 equatorial
// The printout's margins and the panes' top-left corner, dots.
constexpr SInt32 kWorkAreaWidthMargin = 200;
constexpr SInt32 kWorkAreaHeightMargin = 260;
constexpr SInt32 kPaneLeft = 100;
constexpr SInt32 kPaneTop = 160;
constexpr SInt32 kCaptionPlace = 110;
// Text traits 140 (caption and legend) and 142 (field-of-view lines): points before the
// print scene's text scale.
constexpr double kCaptionFontSize = 10.0;
constexpr double kFieldFontSize = 10.0;
// The legend band's height, as its picture's at 300 dots per inch. The picture is the
// key of the printed star sizes, magnitudes 0 to 5.
constexpr double kLegendPictureHeight = 160.0;
constexpr double kLegendPictureWidth = 360.0;
constexpr int kKeyMagnitudes = 6;
// The window that says a printout is being made.
constexpr ResIDT kPrintStatusWindow = 3058;

// The whole page in memory, drawn into by QuickDraw through a world of the page's size.
class PageCanvas {
 public:
  PageCanvas(SInt32 width, SInt32 height) : fWidth(width), fHeight(height) {
    const Rect bounds{0, 0, SInt16(height), SInt16(width)};
    if (QTNewGWorld(&fWorld, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0) != noErr || fWorld == nullptr)
      Throw_('nilP');
    GetGWorld(&fSavedPort, &fSavedDevice);
    SetGWorld(fWorld, nullptr);
    static const RGBColor kWhite{65535, 65535, 65535};
    RGBBackColor(&kWhite);
    EraseRect(&bounds);
    SetGWorld(fSavedPort, fSavedDevice);
  }
  ~PageCanvas() {
    SetGWorld(fSavedPort, fSavedDevice);
    DisposeGWorld(fWorld);
  }
  PageCanvas(const PageCanvas&) = delete;
  PageCanvas& operator=(const PageCanvas&) = delete;

  GWorldPtr World() const { return fWorld; }
  SInt32 Width() const { return fWidth; }
  SInt32 Height() const { return fHeight; }

  // Sets lines of text (Mac Roman, lines ending in returns) with their top-left corner at
  // (left, top), in black, at the size given (pixels). The page keeps them as text, set
  // over its picture when it is printed, so that a PDF of it can be searched.
  void DrawText(const LStr255& text, SInt32 left, SInt32 top, SInt16 size) {
    std::string lines = MacRomanToUTF8(text.ConstTextPtr(), text.Length());
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    fTexts.push_back(printoutput::TextRun{std::move(lines), double(left), double(top), double(size)});
  }

  // A black disc of the diameter (dots) about the centre.
  void PaintDisc(SInt32 centreH, SInt32 centreV, double diameter) {
    if (!(diameter > 0.0)) return;
    StPort port(fWorld);
    static const RGBColor kBlack{0, 0, 0};
    RGBForeColor(&kBlack);
    const SInt32 d = std::max<SInt32>(1, SInt32(std::lround(diameter)));
    const Rect disc{SInt16(centreV - d / 2), SInt16(centreH - d / 2), SInt16(centreV - d / 2 + d),
                    SInt16(centreH - d / 2 + d)};
    PaintOval(&disc);
  }

  // The page's pixels, top row first, RGBA.
  printoutput::Page TakePage(double widthPoints, double heightPoints) const {
    printoutput::Page page;
    page.width = fWidth;
    page.height = fHeight;
    page.widthPoints = widthPoints;
    page.heightPoints = heightPoints;
    page.texts = fTexts;
    page.rgba.resize(std::size_t(fWidth) * std::size_t(fHeight) * 4);
    PixMapHandle pixels = GetGWorldPixMap(fWorld);
    LockPixels(pixels);
    const auto* base = reinterpret_cast<const UInt8*>(GetPixBaseAddr(pixels));
    const long rowBytes = GetPixRowBytes(pixels);
    for (SInt32 y = 0; y < fHeight; ++y) {
      const UInt8* source = base + std::size_t(y) * std::size_t(rowBytes);
      UInt8* target = page.rgba.data() + std::size_t(y) * std::size_t(fWidth) * 4;
      for (SInt32 x = 0; x < fWidth; ++x, source += 4, target += 4) {
        // Pixels are A, R, G, B in memory.
        target[0] = source[1];
        target[1] = source[2];
        target[2] = source[3];
        target[3] = 255;
      }
    }
    UnlockPixels(pixels);
    return page;
  }

 private:
  class StPort {
   public:
    explicit StPort(GWorldPtr world) {
      GetGWorld(&fPort, &fDevice);
      SetGWorld(world, nullptr);
    }
    ~StPort() { SetGWorld(fPort, fDevice); }

   private:
    CGrafPtr fPort = nullptr;
    GDHandle fDevice = nullptr;
  };

  SInt32 fWidth;
  SInt32 fHeight;
  std::vector<printoutput::TextRun> fTexts;
  GWorldPtr fWorld = nullptr;
  CGrafPtr fSavedPort = nullptr;
  GDHandle fSavedDevice = nullptr;
};

// A print scene, deleted through the scenes' services.
struct PrintSceneDeleter {
  void operator()(TScene* scene) const { TDocumentSceneServices::Get().DeletePrintScene(scene); }
};
using PrintScene = std::unique_ptr<TScene, PrintSceneDeleter>;

PrintScene MakePrintScene(TScene* source, double resolution) {
  PrintScene scene(TDocumentSceneServices::Get().MakePrintScene(source, resolution));
  if (scene == nullptr) Throw_('nilP');
  return scene;
}

// Draws the scene as a pane into the page at (left, top) with the size given, dots.
void DrawPaneInto(PageCanvas& canvas, TScene* scene, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                  SInt32 flip, double field) {
  if (width <= 0 || height <= 0) return;
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  if (QTNewGWorld(&world, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0) != noErr || world == nullptr)
    Throw_('nilP');
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  struct Restore {
    CGrafPtr port;
    GDHandle device;
    GWorldPtr world;
    ~Restore() {
      SetGWorld(port, device);
      DisposeGWorld(world);
    }
  } restore{savedPort, savedDevice, world};
  if (!TDocumentSceneServices::Get().DrawPrintPane(scene, width, height, flip, field)) Throw_('nilP');
  SetGWorld(savedPort, savedDevice);
  const Rect target{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
  CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(canvas.World()), &bounds, &target, srcCopy,
           nullptr);
}

// The paper of the program's page format; one that is not ours (an older program's bytes)
// or makes no paper leaves the settings as they are.
void TakeProgramPageFormat(LPrintSettings& settings) {
  const std::vector<UInt8> stored = TPrintPreferences::GetFormat();
  if (!stored.empty() && !settings.UnflattenPageFormat(stored.data(), stored.size()))
    std::fprintf(stderr, "Print: the stored page format (%zu bytes) is not one of ours; the paper stays as it is\n",
                 stored.size());
}

// The page of a printout: the program's paper in the orientation chosen in page set-up
// (portrait until one is), and landscape for three panes.
void TakePageForPrinting(LPrintSettings& settings, bool onePane) {
  settings.SetPageOrientation(LPrintSettings::kPortrait);
  TakeProgramPageFormat(settings);
  if (!onePane) settings.SetPageOrientation(LPrintSettings::kLandscape);
}

LStr255 Text(const char* bytes) { return LStr255(bytes); }

// The legend's picture: a disc for each whole magnitude from 0 to 5 at the size the star
// layer of the scene prints it, the magnitude under it, in the box (dots).
void DrawMagnitudeKey(PageCanvas& canvas, TScene* scene, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                      SInt16 textSize) {
  TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene);
  TLayer* stars = situation != nullptr ? situation->FindLayer(kStarsLayerID) : nullptr;
  if (stars == nullptr || width <= 0 || height <= 0) return;
  const SInt32 step = width / kKeyMagnitudes;
  const SInt32 discRow = top + (height - textSize) / 2;
  // At the printer's scale even a fifth-magnitude star can be wider than a key's cell, so
  // the discs are scaled down together until the brightest fits: clipping each alone would
  // print six equal discs.
  double diameters[kKeyMagnitudes];
  double largest = 0.0;
  for (int magnitude = 0; magnitude < kKeyMagnitudes; ++magnitude) {
    diameters[magnitude] = std::max(0.0, stars->Magnitude2PixelDiameter(scene, SInt16(magnitude * 100)));
    largest = std::max(largest, diameters[magnitude]);
  }
  const double cell = std::max<double>(1.0, std::min(step, height - textSize) - 4);
  const double shrink = largest > cell ? cell / largest : 1.0;
  for (int magnitude = 0; magnitude < kKeyMagnitudes; ++magnitude) {
    const SInt32 centre = left + step * magnitude + step / 2;
    canvas.PaintDisc(centre, discRow, diameters[magnitude] * shrink);
    char label[8];
    std::snprintf(label, sizeof label, "%d", magnitude);
    canvas.DrawText(Text(label), centre - textSize / 4, top + height - textSize, textSize);
  }
}

void ReplaceParameter(LStr255& text, const char* key, const LStr255& value) {
  std::string s(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
  const std::size_t at = s.find(key);
  if (at == std::string::npos) return;
  s.replace(at, std::strlen(key), std::string(reinterpret_cast<const char*>(value.ConstTextPtr()), value.Length()));
  text = LStr255(s.c_str());
}

LStr255 StringItem(SInt16 list, SInt16 item) {
  Str255 raw{};
  ::GetIndString(raw, list, item);
  return LStr255(raw);
}

void AppendLine(LStr255& text, const LStr255& line, bool endOfLine) {
  text += line;
  if (endOfLine) text += Text("\r");
}

// The documents' fields of view are kept in radians; a stored value outside (0, 2π] is
// refused for the pane's default.
double PaneField(double stored, double fallback) {
  return std::isfinite(stored) && stored > 0.0 && stored <= 2.0 * M_PI ? stored : fallback;
}

}  // namespace

// ---------------------------------------------------------------- flip codes

SInt32 TCorvantisDoc::GetPrintFlipMessage(bool first, bool second) {
  if (first && second) return 5811;
  if (first) return 5809;
  if (second) return 5810;
  return 5812;
}

// ---------------------------------------------------------------- settings and sessions

namespace {

constexpr ResIDT kPrintSettingsDialog = 1074;
constexpr PaneIDT kFieldPopups[3] = {'Fov1', 'Fov2', 'Fov3'};
// In the order of the document's flip flags.
constexpr PaneIDT kFlipBoxes[6] = {'FHo1', 'FVe1', 'FHo2', 'FVe2', 'FHo3', 'FVe3'};

// The dialog's control of the pane, of its kind: 'nilP' when it is missing, 'asrt' when it is
// of another kind.
template <class Control>
Control* RequireControl(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) Throw_('nilP');
  auto* control = dynamic_cast<Control*>(pane);
  if (control == nullptr) Throw_('asrt');
  return control;
}

void EnableIf(LPane* pane, bool enabled) {
  if (enabled) pane->Enable();
  else pane->Disable();
}

// The print settings dialog's controls. They follow the radio buttons as they are clicked.
struct PrintSettingsControls : public LListener {
  LStdRadioButton* onePane;
  LStdRadioButton* threePanes;
  LCheckBox* fullSky;
  LStdRadioButton* current;
  LStdRadioButton* preset;
  LPopupButton* presets;
  LCheckBox* legend;
  LPopupButton* fields[3];
  LCheckBox* flips[6];

  explicit PrintSettingsControls(LWindow* dialog)
      : onePane(RequireControl<LStdRadioButton>(dialog, '1Pan')),
        threePanes(RequireControl<LStdRadioButton>(dialog, '3Pan')),
        fullSky(RequireControl<LCheckBox>(dialog, 'Plan')),
        current(RequireControl<LStdRadioButton>(dialog, 'PrCu')),
        preset(RequireControl<LStdRadioButton>(dialog, 'PrPr')),
        presets(RequireControl<LPopupButton>(dialog, 'Pres')),
        legend(RequireControl<LCheckBox>(dialog, 'PrLe')) {
    for (int i = 0; i < 3; ++i) fields[i] = RequireControl<LPopupButton>(dialog, kFieldPopups[i]);
    for (int i = 0; i < 6; ++i) flips[i] = RequireControl<LCheckBox>(dialog, kFlipBoxes[i]);
    for (LControl* radio : {static_cast<LControl*>(onePane), static_cast<LControl*>(threePanes),
                            static_cast<LControl*>(current), static_cast<LControl*>(preset)})
      radio->AddListener(this);
    for (LPopupButton* field : fields) field->AddListener(this);
  }

  void ListenToMessage(const TMessage* message) override {
    for (int i = 0; i < 3; ++i)
      if (message != nullptr && message->GetMessage() == kFieldPopups[i]) fieldChosen[i] = true;
    Enable();
  }

  // Whether the user chose an entry of each pane's pop-up (from when the dialog is shown).
  bool fieldChosen[3] = {false, false, false};

  // One pane enables the whole-sky box, three panes the fields and the flips; the preset
  // pop-up only with printing with a preset.
  void Enable() {
    const bool one = onePane->GetValue() != 0;
    EnableIf(fullSky, one);
    for (LPopupButton* field : fields) EnableIf(field, !one);
    for (LCheckBox* flip : flips) EnableIf(flip, !one);
    EnableIf(presets, preset->GetValue() != 0);
  }
};

void SelectRadio(LStdRadioButton* on, LStdRadioButton* off) {
  off->SetValue(0);
  on->SetValue(1);
}

LStr255 PopupItemText(LPopupButton* popup, SInt32 item) {
  Str255 text{};
  popup->GetMenuItemText(SInt16(item), text);
  return LStr255(text);
}

bool SameFile(const LFile& a, const LFile& b) {
  std::string pathA, pathB;
  if (!a.GetFileSystemPath(pathA) || !b.GetFileSystemPath(pathB)) return false;
  std::error_code ignored;
  return pathA == pathB || std::filesystem::equivalent(pathA, pathB, ignored);
}

}  // namespace

bool TCorvantisDoc::DoPrintSettings() {
  TPrintPreferences::Values values = TPrintPreferences::Get();
  if (TProduct::GetProduct(true)->GetProductChar() == 'k') {
    values.fullSky = true;
    values.legend = true;
    values.withPreset = false;
    TPrintPreferences::Set(values);
    return true;
  }

  // The panes' menus are made before the dialog, whose pop-ups show them, and go after it.
  std::unique_ptr<TPrintFieldMenu> fieldMenus[3];
  for (auto& menu : fieldMenus) menu = TPrintFieldMenu::Make(fScene);
  std::vector<LFile> presetFiles;
  UOptions::ListOptionFiles(presetFiles);

  StDialogHandler handler(kPrintSettingsDialog, GetSuperCommander());
  LWindow* dialog = handler.GetDialog();
  PrintSettingsControls controls(dialog);

  controls.fullSky->SetValue(values.fullSky ? 1 : 0);
  if (values.withPreset) SelectRadio(controls.preset, controls.current);
  else SelectRadio(controls.current, controls.preset);
  // The item each pane's pop-up showed at first; 0 when its field is in none.
  SInt32 shownFirst[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    TPrintFieldMenu* menu = fieldMenus[i].get();
    if (menu == nullptr) continue;
    controls.fields[i]->SetMenu(menu->GetMenu(), false);
    SInt16 item = values.equipment[i].Length() > 0 ? menu->GetMenuItemForEquipment(values.equipment[i]) : -1;
    if (item < 1) item = menu->GetMenuItemForFOV(values.fieldOfView[i]);
    if (item >= 1) {
      controls.fields[i]->SetCurrentMenuItem(item);
      shownFirst[i] = item;
    }
  }
  for (int i = 0; i < 6; ++i) controls.flips[i]->SetValue(fPrintFlips[i] != 0 ? 1 : 0);
  controls.presets->DeleteAllMenuItems();
  for (std::size_t i = 0; i < presetFiles.size(); ++i) {
    LStr255 name;
    presetFiles[i].GetPrettyFileName(name);
    Str255 text{};
    LString::CopyPStr(name, text, sizeof text);
    controls.presets->AppendMenu(text);
    if (SameFile(presetFiles[i], fChartSettingsFile)) controls.presets->SetCurrentMenuItem(SInt32(i + 1));
  }
  // Without a stored option set there is nothing to print with: the chart is printed with
  // the current settings, whatever the preference says, until the user saves one.
  if (presetFiles.empty()) {
    SelectRadio(controls.current, controls.preset);
    controls.preset->Disable();
  }
  controls.legend->SetValue(values.legend ? 1 : 0);
  if (values.onePane) SelectRadio(controls.onePane, controls.threePanes);
  else SelectRadio(controls.threePanes, controls.onePane);
  controls.Enable();
  for (bool& chosen : controls.fieldChosen) chosen = false;

  if (LWindow* window = GetWindow(); window != nullptr)
    if (auto* box = dynamic_cast<LDialogBox*>(dialog); box != nullptr) box->SetSheetParent(window);
  UDesktop::Deactivate();
  dialog->Show();
  dialog->Select();
  LCommander::SwitchTarget(dialog);
  UModalDialogs::NotifyShown(dialog);
  MessageT hit = msg_Nothing;
  while (hit != msg_OK && hit != msg_Cancel) hit = handler.DoDialog();
  UDesktop::Activate();
  if (hit != msg_OK) return false;

  for (int i = 0; i < 3; ++i) {
    TPrintFieldMenu* menu = fieldMenus[i].get();
    if (menu == nullptr) continue;
    const SInt32 item = controls.fields[i]->GetCurrentMenuItem();
    // A field that no entry has stays the pane's until the user chooses an entry: the
    // pop-up's first item (its heading) stands for the view's present field.
    if (shownFirst[i] == 0 && !controls.fieldChosen[i]) continue;
    values.equipment[i] = PopupItemText(controls.fields[i], item);
    double width = 0.0, height = 0.0;
    if (menu->GetSelectionFOV(SInt16(item), width, height)) values.fieldOfView[i] = width;
  }
  for (int i = 0; i < 6; ++i) fPrintFlips[i] = controls.flips[i]->GetValue() != 0 ? 1 : 0;
  values.withPreset = controls.preset->GetValue() != 0;
  values.onePane = controls.onePane->GetValue() != 0;
  values.fullSky = controls.fullSky->GetValue() != 0;
  values.legend = controls.legend->GetValue() != 0;
  TPrintPreferences::Set(values);
  if (values.withPreset) {
    const SInt32 item = controls.presets->GetCurrentMenuItem();
    if (item >= 1 && std::size_t(item) <= presetFiles.size()) fChartSettingsFile = presetFiles[std::size_t(item - 1)];
  }
  return true;
}

void TCorvantisDoc::DoMacPageSetup() {
  fPrintSettings.BeginSession();
  TakeProgramPageFormat(fPrintSettings);
  if (!TPrintPreferences::Get().onePane) fPrintSettings.SetPageOrientation(LPrintSettings::kLandscape);
  // The paper chosen is the program's from now on.
  if (UPrinting::AskPageSetup(fPrintSettings)) TPrintPreferences::SetFormat(fPrintSettings.FlattenPageFormat());
  fPrintSettings.EndSession();
}

void TCorvantisDoc::DoMacPrint(bool withSheet) {
  if (!withSheet) {
    DoMacPrintOne();
    return;
  }
  const bool onePane = TPrintPreferences::Get().onePane;
  fPrintSettings.BeginSession();
  TakePageForPrinting(fPrintSettings, onePane);
  const bool accepted = UPrinting::AskPrintJob(fPrintSettings);
  // The chart is the job's one page: a range that starts after it prints nothing.
  if (accepted && fPrintSettings.GetFirstPage() <= 1) DoPrintMultiPane(onePane);
  fPrintSettings.EndSession();
  if (sAfterPrintingHook != nullptr) sAfterPrintingHook();
}

void TCorvantisDoc::DoMacPrintOne() {
  fPrintSettings.BeginSession();
  const bool onePane = TPrintPreferences::Get().onePane;
  TakePageForPrinting(fPrintSettings, onePane);
  fPrintSettings.SetPrintJobParams(1, 9999, 1);
  DoPrintMultiPane(onePane);
  fPrintSettings.EndSession();
  if (sAfterPrintingHook != nullptr) sAfterPrintingHook();
}

TCorvantisDoc::AfterPrintingHook TCorvantisDoc::sAfterPrintingHook = nullptr;

void TCorvantisDoc::SwitchToChartSettings() {
  if (fSituation == nullptr) return;
  if (TFlowingTime* time = fSituation->GetTime(); time != nullptr) time->SetFlowState(kFlowStopped);
  fSituation->SetHorizonEditMode(false);
  const bool optionDown = (GetCurrentKeyModifiers() & optionKey) != 0;
  const bool printing = TDocumentSceneServices::Get().IsScenePrinting(fScene);
  if (!optionDown && !(TPrintPreferences::Get().withPreset && printing)) return;
  std::string path;
  if (!fChartSettingsFile.GetFileSystemPath(path) || !std::filesystem::exists(path)) return;
  if (gOptions == nullptr || !gOptions->File2Scrap(fChartSettingsFile, true)) return;
  fSituation->Scrap2Settings();
  for (TLayer* layer : fSituation->GetLayers()) layer->Scrap2Settings(fSituation, true);
  // The settings change with fades on screen; a chart is drawn with them as they end.
  fSituation->FinalizeAllAgents();
  fSituation->RefreshScenes(false);
  fSituation->SetModified(true);
}

// ---------------------------------------------------------------- legends

void TCorvantisDoc::GetLeftLegendString(TScene* scene, TSelection* selection, LStr255& text) {
  text = Text("");
  if (selection != nullptr) {
    LStr255 name;
    selection->GetEnglishName(name, TDocumentSceneServices::Get().GetSituationOfScene(scene));
    AppendLine(text, name, true);
  }
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TSituation* situation = scene != nullptr ? scenes.GetSituationOfScene(scene) : nullptr;
  if (situation == nullptr) return;
  LStr255 line = StringItem(10036, 2);
  if (TLocation* location = situation->GetLocation(); location != nullptr) {
    LStr255 name;
    location->GetLocationName(name, true);
    ReplaceParameter(line, "@1", name);
  }
  AppendLine(text, line, true);

  TPolar equatorial;
  scenes.GetGazeDirectionAsDrawn(scene, kJ2000System, equatorial);
  LStr255 ra, dec;
  UStrings::RA2String(equatorial.phi, ra, false);
  UStrings::Dec2String(equatorial.theta, dec, false);
  line = StringItem(10036, 22);
  ReplaceParameter(line, "@1", ra);
  ReplaceParameter(line, "@2", dec);
  AppendLine(text, line, true);

  TPolar local;
  scenes.GetGazeDirectionAsDrawn(scene, kLocalSystem, local);
  const double azimuth = 2.0 * M_PI - local.phi;
  LStr255 compass, azimuthText, angle, altitude;
  UStrings::AzimuthToCompassDirection(azimuth, compass, true);
  UStrings::Azimuth2String(azimuth, azimuthText, false);
  UStrings::Angle2String(local.theta, angle, true);
  UStrings::Altitude2String(local.theta, altitude, false, 4);
  line = StringItem(10036, 24);
  ReplaceParameter(line, "@1", compass);
  ReplaceParameter(line, "@2", azimuthText);
  ReplaceParameter(line, "@3", angle);
  ReplaceParameter(line, "@4", altitude);
  AppendLine(text, line, false);
}

void TCorvantisDoc::GetRightLegendString(TScene* scene, TSelection* selection, LStr255& text) {
  text = Text("");
  if (selection != nullptr) AppendLine(text, Text(""), true);
  TSituation* situation = scene != nullptr ? TDocumentSceneServices::Get().GetSituationOfScene(scene) : nullptr;
  if (situation == nullptr) return;
  LStr255 line = StringItem(10036, 3);
  if (auto* planet = dynamic_cast<TPlanetLocation*>(situation->GetLocation()); planet != nullptr) {
    LStr255 longitude, latitude;
    UStrings::Float2DD_MM_SS(planet->GetLongitude(), longitude, false);
    UStrings::Float2DD_MM_SS(planet->GetLatitude(), latitude, false);
    ReplaceParameter(line, "@1", longitude);
    ReplaceParameter(line, "@2", latitude);
  }
  AppendLine(text, line, true);

  TSituation* own = fSituation != nullptr ? fSituation : situation;
  if (TLocation* location = own->GetLocation(); location != nullptr) {
    OstrelDateTimeRec date{};
    location->GetCivilDate(date);
    LStr255 formatted;
    UTimeFormatting::Civil2FormattedString(date, StringItem(10036, 4), formatted,
                                           location->HasLocalTime(nullptr) ? UTimeFormatting::kLocalTimeFormat
                                                                           : UTimeFormatting::kUniversalTimeFormat);
    AppendLine(text, formatted, true);
  }

  line = StringItem(10036, 12);
  if (auto* stars = dynamic_cast<TChunkedLayer*>(situation->FindLayer(kStarsLayerID)); stars != nullptr) {
    char magnitude[32];
    std::snprintf(magnitude, sizeof magnitude, "%.1f", stars->GetLimitingMagnitude() / 100.0);
    ReplaceParameter(line, "@1", Text(magnitude));
  }
  AppendLine(text, line, false);
}

// ---------------------------------------------------------------- the printout

void TCorvantisDoc::DoPrintMultiPane(bool onePane) {
  fLastPrintError.clear();
  if (fSituation == nullptr || fScene == nullptr) return;
  const TPrintPreferences::Values preferences = TPrintPreferences::Get();
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();

  // The document as it is now, to be put back whatever happens below.
  auto saved = std::make_unique<TValueList>(true, 2);
  WriteToValueList(saved.get());

  // The indicators of all charts and the equipment shown are kept in the indicator file
  // while the chart's settings are in force, and read back with the document.
  const bool indicatorsStored = scenes.StoreIndicatorsForPrinting(fSituation);

  std::vector<printoutput::Page> pages;
  std::string error;
  std::unique_ptr<LWindow> status;
  try {
    scenes.SetScenePrinting(fScene, true);
    if (!fSituation->GetSituationOptions().fWhiteSky) {
      SwitchToChartSettings();
    } else {
      if (TFlowingTime* time = fSituation->GetTime(); time != nullptr) time->SetFlowState(kFlowStopped);
      fSituation->SetHorizonEditMode(false);
    }

    fPrintSettings.SetToMaxResolution();
    SInt16 resolution = 0, vertical = 0;
    fPrintSettings.GetCurrentResolution(resolution, vertical);
    const double r = resolution;

    // A status window the program cannot make leaves the printout to be made without it.
    try {
      status.reset(UReanimator::CreateWindow(kPrintStatusWindow, this));
    } catch (const LException&) {
    }
    if (status != nullptr) {
      Str255 title{};
      GetDescriptor(title);
      status->SetDescriptor(title);
      status->Show();
    }
    SInt32 pageWidth = 0, pageHeight = 0;
    fPrintSettings.GetPageSizeInDots(pageWidth, pageHeight);
    PageCanvas canvas(pageWidth, pageHeight);

    PrintScene printScene = MakePrintScene(fScene, r);
    const double textScale = r / 72.0 * 0.7;
    SInt32 workWidth = pageWidth - kWorkAreaWidthMargin;
    SInt32 workHeight = pageHeight - kWorkAreaHeightMargin;

    // The caption.
    Str255 caption{};
    ::GetIndString(caption, 10291, 1);
    canvas.DrawText(LStr255(caption), kCaptionPlace, kCaptionPlace, SInt16(kCaptionFontSize * textScale));

    // The legend band at the bottom of the work area; its texts are written once the panes
    // are drawn, so that they tell what the panes show (the stars' limit among them).
    SInt32 legendTop = 0, legendTextWidth = 0, pictureWidth = 0, pictureHeight = 0;
    if (preferences.legend) {
      const double s = r / 300.0;
      pictureHeight = SInt32(kLegendPictureHeight * s);
      pictureWidth = SInt32(kLegendPictureWidth * s);
      legendTextWidth = workWidth - pictureWidth - 2 * kPaneLeft;
      legendTop = kPaneTop + workHeight - pictureHeight;
      workHeight -= pictureHeight;
    }

    const SInt16 fieldFontSize = SInt16(kFieldFontSize * textScale);
    auto setUpPane = [&](TScene* scene, SInt32 left, SInt32 top, SInt32 width, SInt32 height, bool flipFVe,
                         bool flipFHo, double field) {
      DrawPaneInto(canvas, scene, left, top, width, height, GetPrintFlipMessage(flipFHo, flipFVe), field);
      char line[64];
      std::snprintf(line, sizeof line, "FOV: %.2f", field * kDegreesPerRadian);
      canvas.DrawText(Text(line), left + 10, top + 10, fieldFontSize);
    };

    if (onePane) {
      double field = 0.0, height = 0.0;
      if (preferences.fullSky && TProduct::GetProduct(true)->AllowPrintFullSky()) {
        scenes.SetPrintSceneToFullSky(printScene.get());
        field = kFullSkyField;
      } else {
        scenes.GetProjectorOfScene(printScene.get())->GetFieldOfView(field, height, false);
      }
      setUpPane(printScene.get(), kPaneLeft, kPaneTop, workWidth, workHeight, false, false, field);
    } else {
      const SInt32 w = workWidth / 2;
      const SInt32 h = workHeight / 2;
      setUpPane(printScene.get(), kPaneLeft, kPaneTop, w, h, fPrintFlips[1] != 0, fPrintFlips[0] != 0,
                PaneField(preferences.fieldOfView[0], M_PI / 2.0));
      PrintScene eyepiece = MakePrintScene(printScene.get(), r);
      setUpPane(eyepiece.get(), kPaneLeft, kPaneTop + h, w, h, fPrintFlips[3] != 0, fPrintFlips[2] != 0,
                PaneField(preferences.fieldOfView[1], M_PI / 180.0));
      PrintScene finder = MakePrintScene(printScene.get(), r);
      setUpPane(finder.get(), kPaneLeft + w, kPaneTop, w, workHeight, fPrintFlips[5] != 0, fPrintFlips[4] != 0,
                PaneField(preferences.fieldOfView[2], 5.0 * M_PI / 180.0));
    }
    if (preferences.legend) {
      LStr255 left, right;
      TSelection* locked = scenes.GetLockedSelection(fScene);
      GetLeftLegendString(printScene.get(), locked, left);
      GetRightLegendString(printScene.get(), locked, right);
      const SInt16 size = SInt16(kCaptionFontSize * textScale);
      canvas.DrawText(left, kPaneLeft, legendTop, size);
      canvas.DrawText(right, kPaneLeft + legendTextWidth / 2, legendTop, size);
      DrawMagnitudeKey(canvas, printScene.get(), kPaneLeft + legendTextWidth, legendTop, pictureWidth, pictureHeight,
                       fieldFontSize);
    }
    pages.push_back(canvas.TakePage(fPrintSettings.GetPageWidthPoints(), fPrintSettings.GetPageHeightPoints()));
  } catch (const LException& e) {
    error = "the printout could not be made (" + std::to_string(e.GetErrorCode()) + ")";
  } catch (const std::exception& e) {
    error = e.what();
  }

  status.reset();
  // Put back: the document's own settings and view, whatever the chart changed.
  ReadFromValueList(saved.get(), false);
  // Exactly as it was: no fade from the chart's settings back to the document's.
  fSituation->FinalizeAllAgents();
  if (indicatorsStored) scenes.RestoreIndicatorsAfterPrinting(fSituation);
  if (fScene != nullptr) {
    if (TProjector* projector = scenes.GetProjectorOfScene(fScene); projector != nullptr) projector->SetUseMinPPR(false);
    scenes.SetScenePrinting(fScene, false);
  }

  if (error.empty()) {
    Str255 title{};
    GetDescriptor(title);
    const std::string name(reinterpret_cast<const char*>(title + 1), title[0]);
    if (fPrintSettings.PrintsToFile()) {
      error = printoutput::WritePdf(fPrintSettings.GetPrintToFile(), pages, name);
    } else {
      const std::filesystem::path temporary =
          std::filesystem::temp_directory_path() / ("corvantis-print-" + std::to_string(::getpid()) + ".pdf");
      error = printoutput::WritePdf(temporary.string(), pages, name);
      if (error.empty() && printoutput::PrintPdf(fPrintSettings.GetPrinter(), temporary.string(), name,
                                                 fPrintSettings.GetCopies(), error) == 0 && error.empty())
        error = "the printer did not take the job";
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
    }
  }
  fLastPrintError = error;
  if (!error.empty()) {
    // Said in the alert as the system put it; ASCII in practice, Mac Roman at worst.
    Str255 title{};
    GetDescriptor(title);
    LStr255 message(kAlertStrings, kPrintFailedItem);
    ReplaceParameter(message, "@1", LStr255(title));
    LStr255 explanation(kAlertStrings, kPrintFailedExplanationItem);
    ReplaceParameter(explanation, "@1", LStr255(error.substr(0, 200).c_str()));
    UAskUser::AskUser(0, kAlertStrings, message, explanation, UAskUser::kStandardButton, UAskUser::kNoButton,
                      UAskUser::kNoButton, nullptr);
  }
}
