/*
 * Reads the theme folders into a list, keeps the pictures of one chosen theme loaded and answers
 * colours from that theme's fields. The calls have an order: the hooks are installed, the themes
 * are read, directly or through BuildThemesMenu, and StartupThemes then picks the current index
 * and loads the pictures. Methods that need a theme check the index against the list first. A
 * picture is reached from its slot through a file name and the theme's folder to a TUITexture, and
 * the font tint is mixed in last. Edits change the theme in memory and reach the disk through
 * WriteThemesToDisk.
 */
#include "render/TThemeManager.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "platform/LookupMisses.h"
#include "platform/TextUtils.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "render/TTheme.h"
#include "render/TUITexture.h"

// Owns its themes: ReadThemesFromDisk releases them into it and Reset deletes them. A theme's
// position is its identifier for the menu command, the stored setting and sCurrentThemeID alike,
// so another order would change which theme a stored number means.
std::vector<TTheme*> TThemeManager::sThemesV;
// May lie past the end of sThemesV, as when no theme was read, so it is compared with the size
// before it is used as an index.
TThemeManager::eThemeID TThemeManager::sCurrentThemeID = 0;
bool TThemeManager::sThemesInitialized = false;

namespace {

TThemeManager::Hooks sHooks;

// Ties a texture identifier, which is also the index into Textures(), to the string item that
// holds its file name.
struct Slot {
  SInt16 id;
  SInt16 nameItem;  // item of string list 10174
};

// In the order LoadAllTextures loads them.
constexpr std::array<Slot, TThemeManager::kTextureCount> kSlots{{
    {TThemeManager::kHorizontalDivider, 31},
    {TThemeManager::kVerticalDivider, 33},
    {TThemeManager::kHorizontalDarkDivider, 32},
    {TThemeManager::kVerticalDarkDivider, 34},
    {TThemeManager::kGroupItemActive, 6},
    {TThemeManager::kGroupItemInactive, 7},
    {TThemeManager::kGroupItemSelected, 43},
    {TThemeManager::kContextualPopup, 50},
    {TThemeManager::kToolsTexture, 67},
    {TThemeManager::kToolsTextureNVMode, 72},
    {TThemeManager::kChoiceButtonTexture, 29},
    {TThemeManager::kBackgroundLeftTexture, 63},
    {TThemeManager::kBackgroundMiddleTexture, 64},
    {TThemeManager::kBackgroundRightTexture, 65},
    {TThemeManager::kBackgroundRightPopupTexture, 66},
    {TThemeManager::kBackgroundRightPopupTextureNVMode, 73},
    {TThemeManager::kColonTexture, 62},
    {TThemeManager::kColonTextureNVMode, 74},
    {TThemeManager::kLargeLCDTexture, 58},
    {TThemeManager::kLargeLCDTextureRev, 59},
    {TThemeManager::kLargeLCDTextureNVMode, 68},
    {TThemeManager::kLargeLCDTextureRevNVMode, 69},
    {TThemeManager::kSmallLCDTexture, 60},
    {TThemeManager::kSmallLCDTextureRev, 61},
    {TThemeManager::kSmallLCDTextureNVMode, 70},
    {TThemeManager::kSmallLCDTextureRevNVMode, 71},
}};

// The pictures the own font colour is mixed into.
constexpr std::array<SInt16, 10> kTintedIDs{
    TThemeManager::kColonTexture,         TThemeManager::kColonTextureNVMode,
    TThemeManager::kLargeLCDTexture,      TThemeManager::kLargeLCDTextureRev,
    TThemeManager::kLargeLCDTextureNVMode, TThemeManager::kLargeLCDTextureRevNVMode,
    TThemeManager::kSmallLCDTexture,      TThemeManager::kSmallLCDTextureRev,
    TThemeManager::kSmallLCDTextureNVMode, TThemeManager::kSmallLCDTextureRevNVMode};

// The state of one picture. Once tried is true, texture is not null even if the load failed,
// because LoadSlot makes the object before it looks for the file. GetTexture relies on this when
// it dereferences it.
struct Loaded {
  std::unique_ptr<TUITexture> texture;
  bool tried = false;   // a load was made (it may have failed); not retried until dumped
  SInt32 scale = 0;     // the window scale it was loaded at
};

// Indexed directly by identifier: 29 places cover 0 to 28, the highest being kToolsTextureNVMode.
// Identifiers 1, 2 and 10 have no slot and their places stay empty, which leaves the 26 of
// kTextureCount.
std::array<Loaded, 29>& Textures() {
  static std::array<Loaded, 29> textures;
  return textures;
}

// Also serves as the range check for Textures(): an identifier it does not find, such as -1, 10 or
// 29, must not be used as an index.
const Slot* FindSlot(SInt16 id) {
  for (const Slot& slot : kSlots)
    if (slot.id == id) return &slot;
  return nullptr;
}

// One shared, writable theme. What a setter stores in it is seen by later reads until Reset, but
// it is not in sThemesV, so WriteThemesToDisk does not see it.
TTheme& EmptyTheme() {
  static TTheme empty;
  return empty;
}

bool NightViewing() { return TSkyDrawingServices::Get().IsNightViewing(); }

// Having no product counts as an edition without themes.
bool EditionHasThemes() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->HasThemes();
}

std::string ToUTF8(const LStr255& s) { return MacRomanToUTF8(s.ConstTextPtr(), std::size_t(s.Length())); }

// A plain file or folder name: nothing that climbs out of the folder it is appended to.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// path lies inside folder once links are resolved.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist, so a missing picture is still
  // judged by where it would be. An error in either path answers false.
  const auto p = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const auto f = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  auto pi = p.begin();
  // Compared part by part, not as text: /data/Themes2/a begins with the characters of
  // /data/Themes, but its part Themes2 differs from Themes, so it is outside.
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi)
    if (pi == p.end() || *pi != *fi) return false;
  return true;
}

// The file of a theme's edits: <preferences>/<themes folder>/<theme folder>/<theme file>;
// empty without a preferences folder.
std::string EditsFilePath(const std::string& themeFolder, const std::string& fileName) {
  const std::string preferences = GetPreferencesFolderPath();
  if (preferences.empty()) return {};
  return preferences + "/" + ToUTF8(LStr255(TThemeManager::kFolderStrings, TThemeManager::kThemesFolderItem)) + "/" +
         themeFolder + "/" + fileName;
}

// The theme's fields as its file holds them, to tell an edited theme from one as read.
std::string ThemeText(const TTheme& theme) {
  // The text is made from the fields and not taken from the file, so a file that is merely laid
  // out differently does not count as edited.
  TValueList list(1, 2);
  theme.WriteToValueList(&list);
  return ValueListText::MakeText(list, 32767, 0);
}

// Replaces the slot's texture object, so a pointer that GetTexture gave out earlier for this slot
// is no longer valid. The new object has no tint; LoadAllTextures and GetTexture add it
// afterwards.
void LoadSlot(const Slot& slot) {
  Loaded& loaded = Textures()[std::size_t(slot.id)];
  loaded.texture = std::make_unique<TUITexture>();
  // Set before anything can fail, so that a missing picture is looked for and noted once and not
  // at every drawing.
  loaded.tried = true;
  loaded.scale = TUITexture::GetWindowScale();
  LFile file;
  const LStr255 name(TThemeManager::kFolderStrings, slot.nameItem);
  if (!TThemeManager::GetTextureFile(name, file)) {
    lookupmisses::Note(lookupmisses::Kind::kTheme, "picture '" + ToUTF8(name) + "' (no theme to take it from)");
    return;
  }
  if (!loaded.texture->LoadFile(*file.GetPathPtr(), true)) {
    TOpenGLDrawer::WriteToOpenGLInitLog("Theme picture %s could not be read", file.GetPathPtr()->c_str());
    const TTheme* theme = TThemeManager::GetTheme(TThemeManager::GetCurrentTheme());
    lookupmisses::Note(lookupmisses::Kind::kTheme, "picture '" + ToUTF8(name) + "' of theme '" +
                                                       (theme != nullptr ? ToUTF8(theme->fName) : std::string()) +
                                                       "' (missing or unreadable)");
  }
}

}  // namespace

void TThemeManager::SetHooks(Hooks hooks) { sHooks = std::move(hooks); }

std::string TThemeManager::GetThemesFolderPath() {
  const std::string folder = TUITexture::GetInterfaceFolderPath();
  if (folder.empty()) return {};
  return folder + "/" + ToUTF8(LStr255(kFolderStrings, kThemesFolderItem));
}

// Builds each theme in layers: the defaults, then the file in the theme's folder, then the user's
// edits, where an entry missing from a later layer keeps the earlier value. Themes are added at
// the end of sThemesV, so the list should be empty beforehand. A folder without a regular theme
// file is skipped.
void TThemeManager::ReadThemesFromDisk() {
  const std::string themes = GetThemesFolderPath();
  std::error_code error;
  if (themes.empty() || !std::filesystem::is_directory(themes, error)) {
    lookupmisses::Note(lookupmisses::Kind::kTheme, "folder '" + themes + "' (no themes folder)");
    return;
  }
  // Folder order, so the menu is the same on every file system.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(themes, error)) {
    const std::string name = entry.path().filename().string();
    // IsPlainName has already refused an empty name, so name[0] exists. The dot test leaves out
    // hidden folders.
    if (IsPlainName(name) && name[0] != '.') names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  const std::string fileName = ToUTF8(LStr255(kFolderStrings, kThemeFileItem));
  std::unique_ptr<TTheme> fallback;
  for (const std::string& name : names) {
    const std::filesystem::path folder = std::filesystem::path(themes) / name;
    const std::filesystem::path path = folder / fileName;
    if (!std::filesystem::is_regular_file(path, error) || !IsInside(path, themes)) continue;
    LFile file(path.string());
    std::unique_ptr<TValueList> list;
    try {
      list.reset(TValueList::File2ValueList(file, true));
    } catch (const LException&) {
      list.reset();
    }
    auto theme = std::make_unique<TTheme>();
    if (list == nullptr)
      TOpenGLDrawer::WriteToOpenGLInitLog("Theme file %s is not a value list; the theme keeps its defaults", path.string().c_str());
    else
      theme->ReadFromValueList(list.get());
    theme->fFolder = LFile(folder.string());
    // The user's edits of the theme, kept in the preferences folder: the data folder may be
    // read-only and is shared by every user and every running copy.
    if (const std::string edits = EditsFilePath(name, fileName); !edits.empty()) {
      // Set even when there is no file of edits yet, so that the first edit has a place to go.
      theme->fFile = LFile(edits);
      if (std::filesystem::is_regular_file(edits, error)) {
        try {
          std::unique_ptr<TValueList> edited(TValueList::File2ValueList(theme->fFile, true));
          theme->ReadFromValueList(edited.get());
        } catch (const LException&) {
          TOpenGLDrawer::WriteToOpenGLInitLog("Theme file %s is not a value list; its edits are not used", edits.c_str());
        }
      }
    }
    // Taken after both files are read, so that edits loaded from the preferences folder count as
    // already written.
    theme->fWrittenText = ThemeText(*theme);
    // Tested after the edits are read, so the user's own change of the override setting has a say
    // in which theme is kept.
    if (!EditionHasThemes()) {
      // An edition without themes never lets a theme override its colours, and a theme made
      // to be seen in its own (dark LCD faces, a pale own font colour) would then draw its plain
      // dark text on dark faces: such an edition keeps the first theme that does not override,
      // or the first theme when every one does.
      if (theme->fOverrides) {
        if (fallback == nullptr) fallback = std::move(theme);
        continue;
      }
      // The list ends with this one theme; a fallback found earlier is freed by its unique_ptr on
      // return.
      sThemesV.push_back(theme.release());
      return;
    }
    sThemesV.push_back(theme.release());
  }
  if (fallback != nullptr) sThemesV.push_back(fallback.release());
}

// Command and theme stay in step: theme i gets command 6151 + i, so ten themes use 6151 to 6160,
// and goes in after item i, which keeps the menu in list order. Themes past the tenth stay in the
// list without a menu item. The first refusal by the hook ends the loop.
void TThemeManager::BuildThemesMenu(bool readThemes) {
  if (readThemes) ReadThemesFromDisk();
  if (!sHooks.insertThemeCommand) return;
  const SInt32 count = std::min<SInt32>(SInt32(sThemesV.size()), kMaxMenuThemes);
  for (SInt32 i = 0; i < count; ++i)
    if (!sHooks.insertThemeCommand(sThemesV[std::size_t(i)]->fName, kFirstThemeCommand + i, SInt16(i))) return;
}

// Must follow the reading of the themes, because the stored number is checked against the list as
// it stands. Once it has run, further calls do nothing until Reset.
void TThemeManager::StartupThemes() {
  if (sThemesInitialized) return;
  const SInt16 stored = sHooks.themeSetting ? sHooks.themeSetting() : 0;
  // Cut to 8 bits before the range check: with three themes a stored 1 stays 1, while -1 becomes
  // 255 and is lowered to 2, the last theme. With an empty list the number is kept as it is.
  eThemeID id = eThemeID(UInt8(stored));
  if (!sThemesV.empty() && id >= sThemesV.size()) id = eThemeID(sThemesV.size() - 1);
  sCurrentThemeID = id;
  LoadAllTextures();
  sThemesInitialized = true;
}

// On a first call the stored theme is loaded before id is compared with it. Choosing the current
// theme again reloads nothing and refreshes no window.
void TThemeManager::SetTheme(eThemeID id) {
  if (!sThemesInitialized) StartupThemes();
  if (id == sCurrentThemeID) return;
  sCurrentThemeID = id;
  DumpAllTextures();
  LoadAllTextures();
  // Comes last, so that the windows are redrawn with the new theme's pictures.
  if (sHooks.refreshDocumentWindows) sHooks.refreshDocumentWindows();
}

// Unloads the pictures only; the themes and the initialized state stay until Reset.
void TThemeManager::ShutdownThemes() {
  if (sThemesInitialized) DumpAllTextures();
}

void TThemeManager::WriteThemesToDisk() {
  if (sThemesV.empty()) return;
  TValueList list(1, 2);
  for (TTheme* theme : sThemesV) {
    // Without a preferences folder a theme was given no path for its edits, and it is passed over
    // here.
    if (theme->fFile.IsPathEmpty()) continue;
    // Only an edited theme is written: its files already hold an unchanged one.
    const std::string text = ThemeText(*theme);
    if (text == theme->fWrittenText) continue;
    theme->WriteToValueList(&list);
    try {
      const std::filesystem::path path(*theme->fFile.GetPathPtr());
      // Thrown so that a folder that cannot be made ends in the same log line as a failed write,
      // and the loop goes on to the next theme.
      if (!CreateFolderPath(path.parent_path().string())) Throw_(fnfErr);
      list.WriteToFile(theme->fFile);
      // Updated only after the write has succeeded, so a theme that failed still counts as edited
      // and is tried again at the next call.
      theme->fWrittenText = text;
    } catch (const LException&) {
      TOpenGLDrawer::WriteToOpenGLInitLog("Theme file %s could not be written", theme->fFile.GetPathPtr()->c_str());
    }
    // One list serves all the themes. It is emptied after a failure too, so that one theme's
    // entries do not end up in the next one's file.
    list.DeleteAllEntries();
  }
}

SInt16 TThemeManager::GetThemesCount() { return SInt16(sThemesV.size()); }

const TTheme* TThemeManager::GetTheme(eThemeID id) { return id < sThemesV.size() ? sThemesV[id] : nullptr; }

TTheme& TThemeManager::Current() {
  if (sCurrentThemeID < sThemesV.size()) return *sThemesV[sCurrentThemeID];
  // No theme read: the colours of an empty theme, and edits that go nowhere.
  return EmptyTheme();
}

// The answer belongs to the slot and lasts until that slot is loaded again or Reset is called, so
// callers should ask again instead of keeping it. fileName is filled in before the load, so it
// names the picture even when the load fails.
TUITexture* TThemeManager::GetTexture(SInt16 id, LStr255& fileName) {
  const Slot* slot = FindSlot(id);
  if (slot == nullptr) return nullptr;
  fileName = LStr255(kFolderStrings, slot->nameItem);
  Loaded& loaded = Textures()[std::size_t(id)];
  // A picture that failed to load is not read again on every draw; one loaded at another
  // window scale is, so that the 2x set follows the window.
  if (!loaded.tried || (loaded.texture->IsLoaded() && loaded.scale != TUITexture::GetWindowScale())) {
    LoadSlot(*slot);
    // The texture is new and untinted after LoadSlot, so the tint that LoadAllTextures gives the
    // whole set is applied here to this one picture.
    if (std::find(kTintedIDs.begin(), kTintedIDs.end(), id) != kTintedIDs.end()) {
      const TTheme& theme = Current();
      if (sCurrentThemeID < sThemesV.size() && theme.fMixFontIntoLCD) {
        TOpenGLColour colour(&theme.fOwnFontColour);
        loaded.texture->MixinThemeTextColor(colour, 0.4f);
      }
    }
  }
  return loaded.texture->IsLoaded() ? loaded.texture.get() : nullptr;
}

// True promises a path, not a file: whether the picture exists is found out by LoadFile. On false,
// file is left as it was.
bool TThemeManager::GetTextureFile(const LStr255& name, LFile& file) {
  if (sCurrentThemeID >= sThemesV.size()) return false;
  const std::string utf8 = ToUTF8(name);
  if (!IsPlainName(utf8)) return false;
  const TTheme& theme = *sThemesV[sCurrentThemeID];
  if (theme.fFolder.GetPathPtr() == nullptr) return false;
  const std::filesystem::path path = std::filesystem::path(*theme.fFolder.GetPathPtr()) / utf8;
  const std::string themes = GetThemesFolderPath();
  if (!themes.empty() && !IsInside(path, themes)) return false;
  file = LFile(path.string());
  return true;
}

// Tinting comes second because each LoadSlot puts a new, untinted object in its slot.
void TThemeManager::LoadAllTextures() {
  for (const Slot& slot : kSlots) LoadSlot(slot);
  MixForegroundColorIntoUITextures();
}

// Clearing tried lets GetTexture load each picture again on demand, including those that had
// failed. The TUITexture objects themselves stay until their slots are reloaded.
void TThemeManager::DumpAllTextures() {
  for (Loaded& loaded : Textures()) {
    if (loaded.texture) loaded.texture->UnLoad();
    loaded.tried = false;
  }
}

// May be repeated after a colour change: MixinThemeTextColor starts again from the picture's
// source pixels, so the new tint replaces the old one and does not add to it. Pixels with a mean
// brightness of 0.4 of full or less keep their own colour.
void TThemeManager::MixForegroundColorIntoUITextures() {
  if (sCurrentThemeID >= sThemesV.size()) return;
  const TTheme& theme = *sThemesV[sCurrentThemeID];
  if (!theme.fMixFontIntoLCD) return;
  const TOpenGLColour colour(&theme.fOwnFontColour);
  for (SInt16 id : kTintedIDs) {
    Loaded& loaded = Textures()[std::size_t(id)];
    if (loaded.texture) loaded.texture->MixinThemeTextColor(colour, 0.4f);
  }
}

// Like the getters after it, asks for night viewing at each call, so a colour fetched before night
// viewing changes must be fetched again.
void TThemeManager::GetThemeButtonFontColour(RGBColor& colour) {
  colour = NightViewing() ? Current().fButtonFontColourNight : Current().fButtonFontColour;
}
void TThemeManager::GetThemeSelectedButtonFontColour(RGBColor& colour) {
  colour = NightViewing() ? Current().fSelectedButtonFontColourNight : Current().fSelectedButtonFontColour;
}
void TThemeManager::GetThemeDBGroupFontColour(RGBColor& colour) {
  colour = NightViewing() ? Current().fGroupFontColourNight : Current().fGroupFontColour;
}
void TThemeManager::GetThemeSelectedFontColour(RGBColor& colour) {
  colour = NightViewing() ? Current().fSelectedFontColourNight : Current().fSelectedFontColour;
}
void TThemeManager::GetThemeLabelFontColour(RGBColor& colour) {
  colour = NightViewing() ? Current().fLabelFontColourNight : Current().fLabelFontColour;
}

// An overriding theme's own font colour wins by day and by night alike; it has no night form.
void TThemeManager::GetThemeFontColour(RGBColor& colour) {
  if (OverrideBackground())
    colour = Current().fOwnFontColour;
  else
    colour = NightViewing() ? Current().fFontColourNight : Current().fFontColour;
}

// Whether the override applies now, as opposed to GetOverrideBackgroundSetting, which answers the
// stored flag alone. Without the applicationReady hook the answer is false, so callers get the
// ordinary font colour and a white background.
bool TThemeManager::OverrideBackground() {
  const bool ready = sHooks.applicationReady && sHooks.applicationReady();
  return ready && EditionHasThemes() && sCurrentThemeID < sThemesV.size() && Current().fOverrides;
}

void TThemeManager::GetThemeOverrideBGColour(RGBColor& colour) {
  colour = OverrideBackground() ? Current().fOverrideBackgroundColour : RGBColor{65535, 65535, 65535};
}

// Paints whether or not the override is in force; that decision is the caller's. Both GDI colours
// are saved first and put back afterwards, so later drawing is not affected.
void TThemeManager::SetBackground(const Rect* rect) {
  if (rect == nullptr) return;
  RGBColor foreground, background;
  gGDI.GetForeColor(&foreground);
  gGDI.GetBackColor(&background);
  const RGBColor& colour = Current().fOverrideBackgroundColour;
  gGDI.RGBBackColor(&colour);
  gGDI.RGBForeColor(&colour);
  gGDI.PaintRect(FRect(float(rect->top), float(rect->left), float(rect->bottom), float(rect->right)));
  gGDI.RGBForeColor(&foreground);
  gGDI.RGBBackColor(&background);
}

// Leaves the foreground colour changed for the text that follows. Without an override in force the
// GDI is not touched.
void TThemeManager::SetFontAttributes(bool) {
  if (!OverrideBackground()) return;
  gGDI.RGBForeColor(&Current().fOwnFontColour);
}

void TThemeManager::SetThemeOverrideBGColour(const RGBColor& colour) { Current().fOverrideBackgroundColour = colour; }
void TThemeManager::SetOverrideBackground(bool on) { Current().fOverrides = on; }
void TThemeManager::SetThemeDBGroupFontColour(const RGBColor& colour) { Current().fGroupFontColour = colour; }
// Sets the own font colour, not the ordinary one, and then mixes it into the loaded pictures again
// so that they do not keep the old tint.
void TThemeManager::SetThemeFontColour(const RGBColor& colour) {
  Current().fOwnFontColour = colour;
  MixForegroundColorIntoUITextures();
}
bool TThemeManager::GetOverrideBackgroundSetting() { return Current().fOverrides; }
void TThemeManager::GetThemeOwnFontColour(RGBColor& colour) { colour = Current().fOwnFontColour; }
void TThemeManager::GetThemeOverrideBGColourSetting(RGBColor& colour) { colour = Current().fOverrideBackgroundColour; }

void TThemeManager::Reset() {
  // Destroys the texture objects as well, unlike DumpAllTextures, so pointers from GetTexture end
  // here. The hooks stay installed.
  for (Loaded& loaded : Textures()) loaded = Loaded{};
  for (TTheme* theme : sThemesV) delete theme;
  sThemesV.clear();
  EmptyTheme() = TTheme();
  sCurrentThemeID = 0;
  sThemesInitialized = false;
}
