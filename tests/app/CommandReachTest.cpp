// Every command an edition's user can reach: each edition is started off-screen as the
// program starts it and, after its first sky frame, every command number the target chain
// handles and enables must have a sender the user can use, or stand in the program's list of
// commands that only code sends. A sender is: an item of the menu bar or of its submenus (not
// the item that opens a submenu, whose command is only the submenu's status), the debug menu
// that the developer switch shows, a key of the sky
// view, a button of a window the edition opens (a button built into its open windows, the
// toolbar's and the side panels' among them, or a button of a dialog's layout; never a check
// box, whose number is a value its dialog reads), the options panel's rows where a window of the
// edition has that panel, and an item of a contextual menu. And every pane identifier the
// program's code looks up (FindPaneByID with a literal or a named constant) must be held by
// some layout, and every pane the edition's sky window was asked for at start must be in that
// window's layout, but for the panes some editions' windows lack on purpose.
//
// With CORVANTIS_REACH_REPORT set to a folder, each edition's findings are also written
// there as <edition name>.txt, for those who complete the menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Editions.h"
#include "app/InternalCommands.h"
#include "bodies/PlanetTypes.h"
#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TGoMenu.h"
#include "foundation/system/TProduct.h"
#include "framework/LCheckBox.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "options/TOptionsPanel.h"
#include "platform/EventLoop.h"
#include "platform/LookupMisses.h"
#include "plugins/UPlugins.h"
#include "platform/Resources.h"
#include "render/LAttachment.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TThemeManager.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/BuildFolders.h"
#include "ui/browser/TDataBrowser.h"

namespace commandreach {

// Numbers that menus fill at run time from what the user has (option files, themes,
// plug-ins, a browser's columns, the Go menu's entries): their items come and go, so no fixed
// sender stands for them.
struct Range {
  SInt32 first, last;
};
constexpr Range kDynamicRanges[] = {
    {cmd_OptionFileBase + 1, cmd_LastOptionFile},
    {TThemeManager::kFirstThemeCommand, TThemeManager::kFirstThemeCommand + TThemeManager::kMaxMenuThemes - 1},
    {UPlugins::kAboutCommandBase, UPlugins::kWindowCommandBase + UPlugins::kMostPlugins},
    {TDataBrowser::cmd_FirstColumnToggle, TDataBrowser::cmd_LastColumnToggle},
    {kFirstGoCommand, kLastGoCommand},
};
constexpr SInt32 kLastCommand = 20000;

bool IsDynamic(SInt32 command) {
  return std::any_of(std::begin(kDynamicRanges), std::end(kDynamicRanges),
                     [command](const Range& r) { return command >= r.first && command <= r.last; });
}

std::string ClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return name;
}

// Notes every command carried through the commander it hangs on, and lets it through.
class CommandRecorder : public LAttachment {
 public:
  explicit CommandRecorder(std::set<SInt32>& sent) : LAttachment(msg_AnyMessage, true), fSent(sent) {}

 protected:
  void ExecuteSelf(MessageT message, void*) override {
    if (message > 0 && message <= kLastCommand) fSent.insert(SInt32(message));
  }

 private:
  std::set<SInt32>& fSent;
};

// Which sender each command has, for the report.
using Senders = std::map<SInt32, std::string>;

void CollectMenu(const LMenu* menu, const LMenuBar* bar, Senders& senders, std::set<const LMenu*>& seen,
                 const std::string& path) {
  if (menu == nullptr || !seen.insert(menu).second) return;
  const std::string here = path.empty() ? menu->GetTitle() : path + " > " + menu->GetTitle();
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    if (menu->IsSeparator(i)) continue;
    const CommandT command = menu->CommandFromIndex(i);
    SInt16 menuID = 0, index = 0;
    // (The command of an item that opens a submenu is the submenu's status: choosing the item
    // opens the submenu and sends nothing.)
    if (command > 0 && !LMenu::IsSyntheticCommand(command, menuID, index) && menu->GetSubmenuID(i) == 0)
      senders.emplace(SInt32(command), "menu " + here + " > " + menu->GetItemText(i));
    const LMenu* submenu = menu->GetItemSubmenu(i);
    if (submenu == nullptr && menu->GetSubmenuID(i) != 0 && bar != nullptr) submenu = bar->FetchMenu(menu->GetSubmenuID(i));
    CollectMenu(submenu, bar, senders, seen, here);
  }
}

// The layouts that only other editions open: a layout another edition's profile names in
// place of one this edition names.
std::set<SInt16> LayoutsOfOtherEditions(char edition) {
  using Getter = std::function<SInt16(const TProduct&)>;
  const Getter getters[] = {
      [](const TProduct& p) { return p.GetAboutBoxID(); },
      [](const TProduct& p) { return p.GetPrefsDialogID(); },
      [](const TProduct& p) { return p.GetLocationDialogID(); },
      [](const TProduct& p) { return p.GetHorizonSettingsID(); },
      [](const TProduct& p) { return p.GetLocationMarkersDialogID(); },
      [](const TProduct& p) { return p.GetOnscreenInfoSettingsID(); },
      [](const TProduct& p) { return p.GetEventsViewID(); },
      [](const TProduct& p) { return p.GetPlanetSettingsID(); },
      [](const TProduct& p) { return p.GetStarSettingsID(); },
      [](const TProduct& p) {
        SInt16 scene = 0, controller = 0;
        p.GetSceneAndControllerIDs(scene, controller);
        return scene;
      },
  };
  std::set<SInt16> own, others;
  for (char letter : kEditionLetters) {
    const std::unique_ptr<TProduct> profile = MakeEditionProfile(letter);
    for (const Getter& get : getters) (letter == edition ? own : others).insert(get(*profile));
  }
  std::set<SInt16> foreign;
  std::set_difference(others.begin(), others.end(), own.begin(), own.end(), std::inserter(foreign, foreign.end()));
  return foreign;
}

std::string PaneName(SInt32 id) {
  bool printable = id > 0xFFFFFF;
  std::string code;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char((id >> shift) & 0xFF);
    printable = printable && c >= 0x20 && c < 0x7F;
    code += c;
  }
  return printable ? "'" + code + "'" : std::to_string(id);
}

// A control's message that is a command: 900 and 901 are the dialogs' OK and Cancel, which no
// commander takes.
bool IsCommandMessage(SInt32 message) { return message > 0 && message <= kLastCommand && message != 900 && message != 901; }

// A check box (or radio button) holds a value that its window reads; it sends no command,
// whatever number its message carries.
bool IsValueControl(OSType classID) { return classID == 'cbox' || classID == 'rbut'; }

void CollectLayoutObject(const LayoutObject& object, SInt16 layoutID, Senders& senders) {
  for (const LayoutRecord& record : object.records) {
    if (record.keyword != "control" || IsValueControl(object.classID)) continue;
    const std::string* message = record.Field("message");
    SInt32 value = 0;
    if (message != nullptr && LayoutTokenToNumber(*message, value) && IsCommandMessage(value))
      senders.emplace(value, "layout " + std::to_string(layoutID) + " button");
  }
  for (const LayoutObject& child : object.children) CollectLayoutObject(child, layoutID, senders);
}

bool IsWindowLayout(const LayoutResource& layout) {
  for (const LayoutObject& object : layout.objects)
    for (const LayoutRecord& record : object.records)
      if (record.keyword == "window") return true;
  return false;
}

// The buttons of the windows the edition's user opens (its dialogs and windows, less those only
// other editions open). A layout of a view (a side panel, a part of a window) counts only where
// it is built into a window of the edition: see CollectWindowButtons.
void CollectLayouts(char edition, Senders& senders) {
  const std::set<SInt16> foreign = LayoutsOfOtherEditions(edition);
  for (SInt16 id : GetLayoutResourceIDs()) {
    if (foreign.count(id) != 0) continue;
    LayoutResource layout;
    if (!GetLayoutResource(id, layout) || !IsWindowLayout(layout)) continue;
    for (const LayoutObject& object : layout.objects) CollectLayoutObject(object, id, senders);
  }
}

void CollectButtons(LPane* pane, const std::string& window, Senders& senders) {
  if (auto* control = dynamic_cast<LControl*>(pane); control != nullptr && dynamic_cast<LCheckBox*>(pane) == nullptr) {
    const SInt32 message = SInt32(control->GetValueMessage());
    if (IsCommandMessage(message)) senders.emplace(message, "window " + window + " button " + PaneName(pane->GetPaneID()));
  }
  if (auto* view = dynamic_cast<LView*>(pane))
    for (LPane* sub : view->GetSubPanes()) CollectButtons(sub, window, senders);
}

// The buttons of the edition's open windows as built: the sky window's toolbar and the panels
// of its side tabs among them.
void CollectWindowButtons(Senders& senders) {
  for (LWindow* window : LWindow::GetWindowList()) CollectButtons(window, PaneName(window->GetPaneID()), senders);
}

// Whether some open window has the options tree among its side panels.
bool HasOptionsPanel(LPane* pane) {
  if (dynamic_cast<TOptionsPanel*>(pane) != nullptr) return true;
  if (auto* view = dynamic_cast<LView*>(pane))
    for (LPane* sub : view->GetSubPanes())
      if (HasOptionsPanel(sub)) return true;
  return false;
}
bool AWindowHasAnOptionsPanel() {
  const std::vector<LWindow*>& windows = LWindow::GetWindowList();
  return std::any_of(windows.begin(), windows.end(), [](LWindow* window) { return HasOptionsPanel(window); });
}

// Every pane identifier any layout holds.
void CollectPaneIDs(const LayoutObject& object, std::set<SInt32>& ids) {
  for (const LayoutRecord& record : object.records) {
    SInt32 id = 0;
    if (record.keyword == "pane")
      if (const std::string* token = record.Field("id"); token != nullptr && LayoutTokenToNumber(*token, id)) ids.insert(id);
  }
  for (const LayoutObject& child : object.children) CollectPaneIDs(child, ids);
}

// The program's own sources (the checkout less its tests, tools and builds).
std::vector<std::filesystem::path> ProgramSources() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  const fs::path root = testsupport::SourceFolder();
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 || name == "tests" ||
        name == "tools" || name == "demos" || name == "cmake" || name == "resources" || name == "data")
      continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  }
  return files;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool PaneToken(const std::string& token, SInt32& id) {
  if (token.size() == 6 && token.front() == '\'' && token.back() == '\'') {
    id = 0;
    for (int i = 1; i <= 4; ++i) id = (id << 8) | UInt8(token[i]);
    return true;
  }
  if (!token.empty() && token.size() <= 9 &&
      std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    id = SInt32(std::stol(token));
    return true;
  }
  return false;
}

// The pane identifiers the program's code looks up, each with where: those it finds a pane
// by (FindPaneByID, Find<>, ShowInPane, AddListenerTo, BindSubPanes) and every PaneIDT
// constant, written out or named by a constant (of the class that names it, else of the file
// that uses it, else the one value of every definition of that name); less those the code
// gives panes it makes itself.
std::map<SInt32, std::string> LookedUpPaneIDs() {
  const std::string token = R"(('[^']{4}'|\d+|(?:\w+::)*k\w+))";
  const std::regex lookups[] = {
      std::regex(R"(FindPaneByID\(\s*)" + token + R"(\s*\))"),
      std::regex(R"((?:Find<[\w:]+>|ShowInPane|AddListenerTo|BindSubPanes)\(\s*[\w>.\-]+\s*,\s*)" + token),
  };
  const std::regex paneConstant(R"(constexpr\s+PaneIDT\s+(k\w+)(?:\[\])?\s*=\s*(\{[^}]*\}|'[^']{4}'|\d+))");
  const std::regex madeInCode(R"((?:paneID\s*=\s*|FieldInfo\(\s*|SetPaneID\(\s*|MakeField<\w+>\(\s*))" + token);
  const std::regex definition(R"(\b(k\w+)\s*=\s*('[^']{4}'|\d+)\s*[;,}])");
  const std::regex value(R"('[^']{4}'|\b\d+\b)");
  // Definitions by the stem of their file (a class's file pair shares it), and by name.
  std::map<std::string, std::map<std::string, SInt32>> byFile;
  std::map<std::string, std::set<SInt32>> byName;
  struct Use {
    std::string name, stem, where;
  };
  std::vector<Use> uses, made;
  auto scan = [](const std::string& line, const std::regex& pattern, auto&& take) {
    for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) take(*it);
  };
  for (const std::filesystem::path& file : ProgramSources()) {
    const std::string stem = file.stem().string();
    const std::string where = std::filesystem::relative(file, testsupport::SourceFolder()).string();
    std::istringstream text(ReadFile(file));
    std::string pending;  // a PaneIDT array written over several lines, up to its closing brace
    for (std::string line; std::getline(text, line);) {
      if (!pending.empty() || (line.find("constexpr PaneIDT") != std::string::npos && line.find('{') != std::string::npos &&
                               line.find('}') == std::string::npos)) {
        pending += line;
        if (line.find('}') == std::string::npos) continue;
        line = pending;
        pending.clear();
      }
      // The regular expressions are slow: only lines that may match meet them.
      if (line.find(" k") != std::string::npos && line.find('=') != std::string::npos)
        scan(line, definition, [&](const std::smatch& m) {
          SInt32 id = 0;
          if (PaneToken(m[2].str(), id)) {
            byFile[stem].emplace(m[1].str(), id);
            byName[m[1].str()].insert(id);
          }
        });
      if (line.find("Pane") != std::string::npos || line.find("Find<") != std::string::npos ||
          line.find("AddListenerTo") != std::string::npos) {
        for (const std::regex& lookup : lookups) scan(line, lookup, [&](const std::smatch& m) { uses.push_back({m[1].str(), stem, where}); });
        scan(line, paneConstant, [&](const std::smatch& m) {
          const std::string values = m[2].str();
          scan(values, value, [&](const std::smatch& v) { uses.push_back({v.str(), stem, where + " (" + m[1].str() + ")"}); });
        });
      }
      if (line.find("paneID") != std::string::npos || line.find("FieldInfo(") != std::string::npos ||
          line.find("SetPaneID(") != std::string::npos || line.find("MakeField<") != std::string::npos)
        scan(line, madeInCode, [&](const std::smatch& m) { made.push_back({m[1].str(), stem, where}); });
    }
  }
  auto resolve = [&](const Use& use, SInt32& id) {
    if (PaneToken(use.name, id)) return true;
    std::string name = use.name, stem = use.stem;
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) {
      const size_t before = name.rfind("::", colons - 1);
      stem = name.substr(before == std::string::npos ? 0 : before + 2, colons - (before == std::string::npos ? 0 : before + 2));
      name = name.substr(colons + 2);
    }
    if (const auto file = byFile.find(stem); file != byFile.end())
      if (const auto found = file->second.find(name); found != file->second.end()) {
        id = found->second;
        return true;
      }
    const auto found = byName.find(name);
    if (found == byName.end() || found->second.size() != 1) return false;
    id = *found->second.begin();
    return true;
  };
  std::set<SInt32> madeIDs;
  for (const Use& use : made)
    if (SInt32 id = 0; resolve(use, id)) madeIDs.insert(id);
  std::map<SInt32, std::string> looked;
  for (const Use& use : uses) {
    SInt32 id = 0;
    if (resolve(use, id) && madeIDs.count(id) == 0)
      looked.emplace(id, use.name.front() == 'k' || use.name.find("::") != std::string::npos ? use.where + " (" + use.name + ")" : use.where);
  }
  return looked;
}

// The edition's name, as the suites below are named.
std::string EditionName(char edition) {
  constexpr const char* kNames[] = {"Amberline",  "Cobalt",    "Cobaltine", "Tessary",  "Harborview", "Beaconry",
                                    "Lumenvault", "Lumendais", "Driftmark", "Driftlet", "Driftdais"};
  static_assert(std::size(kNames) == std::size(kEditionLetters));
  for (size_t i = 0; i < std::size(kEditionLetters); ++i)
    if (kEditionLetters[i] == edition) return kNames[i];
  return std::string(1, edition);
}

class CommandReach : public ApplicationTest, public ::testing::WithParamInterface<char> {
 protected:
  CommandReach() : ApplicationTest("command-reach") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TakeTheWholeDataFolder();
    if (HasFatalFailure()) return;
    // The application of the edition under test, started as the program's entry starts it.
    ReplaceApplicationAs(GetParam());
    AnswerTheHomeQuestion();
    lookupmisses::Forget();
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    // The first sky frame, as the user first sees the window.
    const SInt32 before = fScene->GetFrameCounter();
    for (int i = 0; i < 1000 && fScene->GetFrameCounter() == before; ++i) RunEventLoopOnce(0.005);
    ASSERT_NE(fScene->GetFrameCounter(), before) << "no sky frame";
  }

  void TearDown() override {
    ResetMenuIDs();
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // What the target chain says of the command: enabled, and which commander of the chain
  // enables it (the highest whose answer, with those above it, is enabled).
  bool Enabled(LCommander* from, SInt32 command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    from->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }
  std::string Handler(const std::vector<LCommander*>& chainFromTop, SInt32 command) {
    for (LCommander* commander : chainFromTop)
      if (Enabled(commander, command)) return ClassName(typeid(*commander));
    return "?";
  }

  // Every key of the sky view, plain and with Shift, Option, and Control with Shift, with a
  // recorder on each commander the keys reach.
  void CollectKeys(Senders& senders) {
    std::set<SInt32> sent;
    std::vector<LAttachable*> hosts = {fScene, fApp.get()};
    std::vector<std::unique_ptr<CommandRecorder>> recorders;
    for (LAttachable* host : hosts) {
      recorders.push_back(std::make_unique<CommandRecorder>(sent));
      host->AddAttachment(recorders.back().get(), false);
    }
    const UInt16 modifierSets[] = {0, shiftKey, optionKey, UInt16(controlKey | shiftKey)};
    auto type = [&](char character, UInt16 keyCode, UInt16 modifiers) {
      EventRecord key;
      key.what = keyDown;
      key.message = UInt32(UInt8(character)) | (UInt32(keyCode) << 8);
      key.modifiers = modifiers;
      const std::set<SInt32> before = sent;
      fScene->ProcessKeyPress(key);
      for (SInt32 command : sent)
        if (before.count(command) == 0) {
          std::string name = keyCode != 0 ? "virtual key " + std::to_string(keyCode) : std::string(1, character);
          if (modifiers & shiftKey) name = "Shift+" + name;
          if (modifiers & optionKey) name = "Option+" + name;
          if (modifiers & controlKey) name = "Control+" + name;
          senders.emplace(command, "key " + name);
        }
    };
    for (UInt16 modifiers : modifierSets) {
      for (int c = 0x21; c < 0x7F; ++c)
        if (!(c >= 'a' && c <= 'z')) type(char(c), 0, modifiers);
      for (UInt16 code : {kVK_F10, kVK_F11, kVK_Tab, kVK_LeftArrow, kVK_RightArrow, kVK_UpArrow, kVK_DownArrow})
        type(0, code, modifiers);
    }
    for (LAttachable* host : hosts)
      for (auto& recorder : recorders)
        if (recorder->GetOwnerHost() == host) host->RemoveAttachment(recorder.get());
  }

  // The contextual menus of the bare sky, of a spot of it, and of the Sun, the Moon and a
  // planet.
  void CollectContextualMenus(Senders& senders) {
    std::vector<std::unique_ptr<TPlanetSelection>> bodies;
    for (PlanetID id : {kSunID, kMoonID, PlanetID(kEarthID + 1)}) bodies.push_back(std::make_unique<TPlanetSelection>(id));
    TSpotSelection spot(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates);
    std::vector<TSelection*> objects = {nullptr, &spot};
    for (const auto& body : bodies) objects.push_back(body.get());
    for (TSelection* object : objects) {
      TContextPopupHelper helper(0, 0, QDPoint(20, 20), fScene, false, object, nullptr);
      helper.BuildPopup(helper.GetMenu());
      std::set<const LMenu*> seen;
      Senders found;
      CollectMenu(helper.GetMenu(), nullptr, found, seen, "");
      for (const LMenu* submenu : helper.GetSubmenus()) CollectMenu(submenu, nullptr, found, seen, "");
      for (const auto& [command, where] : found) senders.emplace(command, "contextual " + where);
    }
  }

  TScene* fScene = nullptr;
};

// Gaps known and still open: each must be given its way in (or its pane its layout) and then
// leave this list. The check fails on any gap not listed here, so none can be added unseen.
// An edition of '*' stands for every edition.
struct KnownGap {
  char edition;
  SInt32 command;
};
constexpr std::array<KnownGap, 0> kKnownCommandGaps{};
// Panes looked up that no layout holds yet.
constexpr std::array<const char*, 0> kKnownPaneGaps{};

bool IsKnownCommandGap(char edition, SInt32 command) {
  return std::any_of(std::begin(kKnownCommandGaps), std::end(kKnownCommandGaps), [&](const KnownGap& gap) {
    return gap.command == command && (gap.edition == '*' || gap.edition == edition);
  });
}

// Panes the code looks up in a sky window that the windows of some editions do not have, on
// purpose: the lookup finds nothing there and the code goes without. Any other pane that the
// edition's sky window is asked for must be in its layout.
struct OptionalPane {
  const char* panes;  // four characters each
  const char* reason;
};
constexpr OptionalPane kOptionalSkyWindowPanes[] = {
    {"ClndCnPaEvtPFOVpFindGoPlInfSInfoMoviOptiSolrStrBTAtPTePaneoP",
     "a side panel whose width the window keeps where it has the panel: the panels differ by edition and data"},
    {"DiviTabPMult", "the strip of side panels, its panels' view and its divider, in the editions with side panels"},
    {"Grph", "the graph above the sky, in the windows that have one"},
    {"ScScLocDTimD", "the sky's scroller and the displays in its bar, in the windows that have them"},
    {"LivETolB", "the dome controller's live switch and the toolbar's buttons view, in the windows that have them"},
    {"Mul1Mul2Pop1Pop2Pop3Pop4RigT", "the larger dome controller's panel areas and their choosers, which the smaller ones' shared code asks for"},
    {"refN", "the info panel's reference field, asked for before the panel is in the strip (still to be traced)"},
};

bool IsOptionalSkyWindowPane(const std::string& pane) {
  if (pane.size() != 6) return false;  // 'abcd'
  const std::string code = pane.substr(1, 4);
  for (const OptionalPane& optional : kOptionalSkyWindowPanes)
    for (const char* p = optional.panes; *p != 0; p += 4)
      if (code == std::string(p, 4)) return true;
  return false;
}

bool IsKnownPaneGap(SInt32 id) {
  const std::string name = PaneName(id);
  return std::any_of(std::begin(kKnownPaneGaps), std::end(kKnownPaneGaps),
                     [&](const char* known) { return name == std::string("'") + known + "'"; });
}

TEST_P(CommandReach, EveryEnabledCommandHasAWayInAndEveryLookedUpPaneIsInALayout) {
  if (!StartedUp()) return;
  const char edition = GetParam();
  LCommander* target = LCommander::GetTarget();
  ASSERT_NE(target, nullptr);
  std::vector<LCommander*> chain;
  for (LCommander* c = target; c != nullptr; c = c->GetSuperCommander()) chain.insert(chain.begin(), c);

  // The status of every command, asked before any key changes the sky.
  std::map<SInt32, std::string> enabled;
  for (SInt32 command = 1; command <= kLastCommand; ++command)
    if (!IsDynamic(command) && Enabled(target, command)) enabled.emplace(command, Handler(chain, command));

  Senders senders;
  std::set<const LMenu*> seen;
  ASSERT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
  for (const LMenu* menu : LMenuBar::GetCurrentMenuBar()->GetMenus())
    CollectMenu(menu, LMenuBar::GetCurrentMenuBar(), senders, seen, "");
  // The debug menu that the bar leaves out without the developer switch: its items are the
  // developers' way in (CORVANTIS_DEVELOPER_MENU=1).
  if (MENU_Debug != kNoMenuID && LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Debug) == nullptr) {
    const std::unique_ptr<LMenu> debug(LMenu::FromResource(MENU_Debug));
    Senders developers;
    std::set<const LMenu*> seenHere;
    CollectMenu(debug.get(), nullptr, developers, seenHere, "");
    for (const auto& [command, where] : developers) senders.emplace(command, "developer switch: " + where);
  }
  CollectLayouts(edition, senders);
  CollectWindowButtons(senders);
  // Where the option sets add no menu items, or the edition's bar has no layer menus for
  // them, the options panel's rows switch the layers and open their settings: where a window
  // has that panel.
  const bool layerMenus = UOptions::OptionSetsAddMenuItems() && MENU_ViewSolarSystem != kNoMenuID;
  if (!layerMenus && AWindowHasAnOptionsPanel() && gOptions != nullptr && gOptions->GetScrapList() != nullptr)
    for (TOptions* options : *gOptions->GetScrapList())
      for (SInt32 command : {options->GetLayerCommand(), options->GetSettingsCommand(), options->GetLabelCommand()})
        if (command != 0) senders.emplace(command, "options panel row");
  CollectContextualMenus(senders);
  CollectKeys(senders);

  std::ostringstream unreached;
  int unreachedCount = 0;
  for (const auto& [command, handler] : enabled) {
    if (senders.count(command) != 0 || IsInternalCommand(command) || IsKnownCommandGap(edition, command)) continue;
    unreached << "  edition " << edition << ": command " << command << " (" << handler << ") is enabled with no way in\n";
    ++unreachedCount;
  }

  std::set<SInt32> held;
  for (SInt16 id : GetLayoutResourceIDs()) {
    LayoutResource layout;
    if (GetLayoutResource(id, layout))
      for (const LayoutObject& object : layout.objects) CollectPaneIDs(object, held);
  }
  std::ostringstream missing;
  int missingCount = 0;
  for (const auto& [id, where] : LookedUpPaneIDs()) {
    if (held.count(id) != 0 || IsKnownPaneGap(id)) continue;
    missing << "  pane " << PaneName(id) << " looked up in " << where << " is in no layout\n";
    ++missingCount;
  }

  // The panes the edition's sky window was asked for at start and does not hold.
  SInt16 skyLayout = 0, controller = 0;
  TProduct::GetProduct(true)->GetSceneAndControllerIDs(skyLayout, controller);
  const std::string ofSkyWindow = " of window " + std::to_string(skyLayout);
  for (const lookupmisses::Miss& miss : lookupmisses::Misses()) {
    if (miss.kind != lookupmisses::Kind::kPane || miss.what.size() < ofSkyWindow.size() ||
        miss.what.compare(miss.what.size() - ofSkyWindow.size(), ofSkyWindow.size(), ofSkyWindow) != 0)
      continue;
    if (IsOptionalSkyWindowPane(miss.what.substr(0, miss.what.size() - ofSkyWindow.size()))) continue;
    missing << "  " << lookupmisses::Describe(miss) << ": the sky window's layout lacks it\n";
    ++missingCount;
  }

  if (const char* folder = std::getenv("CORVANTIS_REACH_REPORT"); folder != nullptr && *folder != '\0') {
    std::ofstream report(std::filesystem::path(folder) / (EditionName(edition) + ".txt"));
    report << "# edition " << EditionName(edition) << " (" << edition << ")" << ": " << enabled.size() << " commands enabled at start, " << unreachedCount
           << " with no way in; " << missingCount << " panes looked up that no layout holds\n"
           << unreached.str() << missing.str() << "# the senders found:\n";
    for (const auto& [command, where] : senders)
      report << "  " << command << (enabled.count(command) ? " enabled" : "") << ": " << where << "\n";
  }
  EXPECT_EQ(unreachedCount, 0) << unreached.str();
  EXPECT_EQ(missingCount, 0) << missing.str();
}

INSTANTIATE_TEST_SUITE_P(Amberline, CommandReach, ::testing::Values('y'));
INSTANTIATE_TEST_SUITE_P(Cobalt, CommandReach, ::testing::Values('p'));
INSTANTIATE_TEST_SUITE_P(Cobaltine, CommandReach, ::testing::Values('l'));
INSTANTIATE_TEST_SUITE_P(Tessary, CommandReach, ::testing::Values('k'));
INSTANTIATE_TEST_SUITE_P(Harborview, CommandReach, ::testing::Values('i'));
INSTANTIATE_TEST_SUITE_P(Beaconry, CommandReach, ::testing::Values('a'));
INSTANTIATE_TEST_SUITE_P(Lumenvault, CommandReach, ::testing::Values('s'));
INSTANTIATE_TEST_SUITE_P(Lumendais, CommandReach, ::testing::Values('m'));
INSTANTIATE_TEST_SUITE_P(Driftmark, CommandReach, ::testing::Values('d'));
INSTANTIATE_TEST_SUITE_P(Driftlet, CommandReach, ::testing::Values('g'));
INSTANTIATE_TEST_SUITE_P(Driftdais, CommandReach, ::testing::Values('o'));

}  // namespace commandreach
