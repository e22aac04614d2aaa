#pragma once
// TGraphPopupHelper: the contextual menu of a graph pane: the graph's presets (files of the
// presets folder, by their order numbers) and the command to clear the chart, the graph
// modes, four standard time ranges, the export and the options sheet.

#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "ui/popup/TPopupHelper.h"

class TGraphView;
class LMenu;

class TGraphPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt32 kObjectsHeading = 1120, kClearAll = 1121;
  static constexpr SInt32 kModeHeading = 1000, kRangeHeading = 1001;
  static constexpr SInt32 kExport = 1122, kOptions = 1113, kSavePreset = 1123;
  static constexpr SInt32 kFirstPresetCommand = 11500;
  // The mode commands of modes 1 to 6 and the range commands of 1, 2, 7 and 31 days.
  static constexpr SInt32 kModeCommands[6] = {1100, 1101, 1102, 1105, 1106, 1107};
  static constexpr SInt32 kRangeCommands[4] = {1108, 1110, 1111, 1112};
  static constexpr double kRanges[4] = {1.0, 2.0, 7.0, 31.0};

  struct Preset {
    SInt32 order = 0;
    SInt32 command = 0;
    LStr255 name;  // shown, translated
    LFile file;
    OSType type = 0;
    bool hidden = false;
  };

  explicit TGraphPopupHelper(TGraphView* view);
  ~TGraphPopupHelper() override;

  void BuildPopup(LMenu* menu) override;
  // True after a mode or range command and for a listed preset (read or not).
  bool DoPopup(SInt32 command) override;
  // Builds the menu and shows it at the view's local point.
  void ShowAndCarryOut(Point where);

  // The presets, read from the presets folder once (again while there is no folder).
  static const std::vector<Preset>& GetPresetList();
  // Forgets the list, so that the next call reads the folder again (tests, a changed folder).
  static void ForgetPresetList();

  // The graph's stored state as a preset of that name (UTF-8) in the presets folder (made
  // when missing): a preset of the same name is replaced, a new one comes last. The file is
  // written beside its place under a temporary name, read back, then exchanged with it, so
  // that an old preset is never left half-written. False (nothing written) for an empty
  // name, one too long for a file name, no presets folder, or a write that fails.
  static bool SavePreset(TGraphView* view, const std::string& name, LFile* outFile = nullptr);
  // The file name of a preset: the order number, an underscore, the name with "%", "/", ":"
  // and "\" and a leading "." written as "%" and two hexadecimal digits, then ".txt".
  static std::string PresetFileName(SInt32 order, const std::string& name);
  // The name shown for a file's name (without order number and extension): the escapes of
  // PresetFileName read back; any other "%" stays as it is.
  static std::string PresetNameOfFile(const std::string& escaped);

 private:
  TGraphView* fGraphView;  // not owned
};
