/*
 * Carries what file and folder rows have in common: the display name, the fold-out description,
 * and renaming or moving the file behind the row. The name is taken from the file at construction,
 * while the description arrives later through ReadInValuesFromCVF. Once the description is shown,
 * GetLineHeight makes room for it and DrawItem paints it in its pass for the entire row. RenameTo
 * and MoveItem change the disk first and finish in FileMovedTo, which brings the row, its children
 * and an open document to the new path.
 */
#include "observing/favourites/TGoItem.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TGoMenu.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/UFavouriteFileNames.h"
#include "platform/TextUtils.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// The description's key: string list 10203, item 1.
constexpr SInt16 kNotesKeys = 10203, kNotesKeyItem = 1;
// Interface pictures: string list 10174 (item 5: the info button).
constexpr SInt16 kPictureNames = 10174, kInfoButtonItem = 5;
// The favourites' texts: string list 10282; alerts: string list 10030.
constexpr SInt16 kFavouritesStrings = 10282;
constexpr SInt16 kRenameFailedItem = 9, kMoveFailedItem = 10;
constexpr SInt16 kNoFreeNameItem = 11, kNameRefusedItem = 12, kIntoItselfItem = 13;
constexpr SInt16 kAlertStrings = 10030;
// Theme texture 9: the selected row of a favourites browser.
constexpr SInt16 kSelectedRowTexture = 9;
constexpr SInt16 kIconSize = 16;
constexpr SInt16 kInfoButtonKind = 258;

// One replacement serves all rows; while it is null, Ask puts up the real alert.
TGoItem::AskProc sAskProc = nullptr;

// An LStr255 counts its length in one byte, so longer text is cut. Without the limit, 300 bytes
// would wrap round to a length of 44 instead of giving the first 255.
LStr255 TextOf(const std::string& text) { return LStr255(text.data(), UInt8(std::min<std::size_t>(text.size(), 255))); }

// A file without a path gives an empty string, so callers can compare and join without testing for
// null.
std::string PathOf(const LFile& file) {
  const std::string* path = file.GetPathPtr();
  return path != nullptr ? *path : std::string();
}

// Folder paths may end in a separator, which would upset comparisons and name building. "/a/b//"
// becomes "/a/b", but a lone "/" is kept because it is the root.
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

TGoItem::TGoItem(const LFile& file) : TFileItem(file) {
  if (fFile.GetPrettyFileName(fName)) {
    LStr255 extra;
    long order = 0;
    // The display name is cut down in place; the two other parts split off from it are not kept by
    // the row.
    TGoMenu::DeconstructName(fName, extra, order);
  }
}

TGoItem::~TGoItem() = default;

// ---------------------------------------------------------------- asking the user

void TGoItem::SetAskProc(AskProc proc) { sAskProc = proc; }

SInt32 TGoItem::Ask(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1, SInt16 button2,
                    SInt16 button3) {
  if (sAskProc != nullptr) return sAskProc(list, text, explanation, button1, button2, button3);
  return UModalDialogs::AskUser(0, list, text, explanation, button1, button2, button3, nullptr);
}

void TGoItem::ReportFailure(SInt16 messageItem, const LStr255& why) const {
  LStr255 message(kFavouritesStrings, messageItem);
  message.ReplaceArg(1, fName);
  // There is nothing to choose here, so the answer is ignored.
  Ask(kAlertStrings, message, why, UModalDialogs::kDefaultText, UModalDialogs::kNoButton,
      UModalDialogs::kNoButton);
}

// ---------------------------------------------------------------- the browser

TGoFileBrowser* TGoItem::GetGoBrowser() const { return dynamic_cast<TGoFileBrowser*>(fDataBrowser); }

TCorvantisDoc* TGoItem::GetBrowserDocument() const {
  TGoFileBrowser* browser = GetGoBrowser();
  return browser != nullptr ? browser->GetDocument() : nullptr;
}

// ---------------------------------------------------------------- cells

OSStatus TGoItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                    FRect& textRect, SInt16& justification) {
  if (column == kNameColumn) {
    // The text is filled in although the result says not supported, so a caller that wants only
    // the name still gets it.
    text = fName;
    return kNotSupported;  // the row draws its name with its icon
  }
  return TFileItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

bool TGoItem::UsesColumn(DataBrowserPropertyID column) const {
  if (column == kNameColumn) return true;
  // A plain row has no check box; a row type that has one must override this.
  if (column == kResetColumn) return false;
  if (column == kInfoColumn) return !fDescription.empty();
  return TFileItem::UsesColumn(column);
}

bool TGoItem::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  if (IsSelected() && active && fDataBrowser != nullptr) {
    LStr255 file;
    if (TUITexture* texture = TThemeManager::GetTexture(kSelectedRowTexture, file)) {
      FRect firstLine = rect;
      // Only the first line is highlighted, not an opened description. With a row height of 20, a
      // row from 40 to 140 gets the texture from 40 to 60.
      firstLine.bottom = rect.top + fDataBrowser->fRowHeight;
      texture->Draw(firstLine, 1.0);
      handled = false;  // the cells are drawn over it
      return true;
    }
  }
  return TFileItem::DrawItemBackground(rect, active, handled);
}

TUITexture* TGoItem::GetIconTexture() { return nullptr; }

void TGoItem::DrawName(bool selected, const FRect& cell) {
  const bool active = fDataBrowser == nullptr || fDataBrowser->IsActive();
  // Right of the indentation and the disclosure triangle, as the browser places cell texts.
  FRect rect = cell;
  if (fDataBrowser != nullptr) {
    if (TColumnInfo* column = fDataBrowser->FindColumn(kNameColumn))
      fDataBrowser->ColumnRect2TextRect(this, column, GetNestingLevel(), rect);
  }
  if (TUITexture* icon = GetIconTexture()) icon->Draw(FRect(rect.top, rect.left, rect.top + kIconSize, rect.left + kIconSize), 1.0);
  // The height comes from the browser's row height, since the cell also spans an opened
  // description. A row height of 20 with a vertical margin of 2 leaves 16 for the name.
  const SInt16 height = fDataBrowser != nullptr ? SInt16(fDataBrowser->fRowHeight - 2 * fDataBrowser->fCellMarginV)
                                                : SInt16(rect.bottom - rect.top);
  // Room for the icon is left even when there is none, so names line up. A text rectangle starting
  // at 30 has its icon from 30 to 46 and its name from 51.
  const Rect box{SInt16(rect.top), SInt16(rect.left + kIconSize + 5), SInt16(rect.top + height), SInt16(rect.right)};
  UInt16 font = TOstrelGDI::kThemeSmallSystemFont;
  if (fFile.RepresentsFolder()) {
    RGBColor colour{};
    TThemeManager::GetThemeDBGroupFontColour(colour);
    gGDI.RGBForeColor(&colour);
    font = TOstrelGDI::kThemeSmallEmphasizedSystemFont;
  } else {
    TThemeManager::SetFontAttributes(true);
    RGBColor colour{};
    TThemeManager::GetThemeFontColour(colour);
    gGDI.RGBForeColor(&colour);
  }
  constexpr SInt16 kWhite = -2, kListView = 22;
  // The text colour outlives this call, so it is set back to the list colour after drawing;
  // otherwise later text would be drawn white.
  if (selected && active) gGDI.SetThemeTextColor(kWhite, 32, true);
  gGDI.DrawThemeTextBox(fName, &box, font,
                        active ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive, 0, true,
                        TOstrelGDI::kTruncateEnd);
  if (selected && active) gGDI.SetThemeTextColor(kListView, 32, true);
}

void TGoItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  const bool active = fDataBrowser == nullptr || fDataBrowser->IsActive();
  if (column == kNameColumn) {
    DrawName(selected, rect);
    return;
  }
  if (column == kInfoColumn) {
    if (fDescription.empty()) return;
    static TUITexture sInfoPicture;
    const SInt16 inset = fDataBrowser != nullptr ? fDataBrowser->fCellMarginH : 0;
    // The cell's horizontal margin is taken off again so that the button fits the narrow column.
    // For a cell at top 40 and left 100 with a margin of 4, it covers 42 to 55 down and 96 to 108
    // across.
    const Rect button{SInt16(rect.top + 2), SInt16(rect.left - inset), SInt16(rect.top + 15), SInt16(rect.left - inset + 12)};
    TOstrelGDI::DrawTexturedButton(&sInfoPicture, LStr255(kPictureNames, kInfoButtonItem), &button, kInfoButtonKind,
                                   active ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive,
                                   fShowDescription ? 1 : 0, 12);
    return;
  }
  if (column == kEntireRow) {
    if (!fShowDescription || fDescription.empty() || fDataBrowser == nullptr) return;
    // The description belongs to the row, not to a column, so its well spans the browser's frame
    // below the first line. For a row from 40 to 160 with a row height of 20, the first line ends
    // at 60, the well runs from 62 to 155 and its text starts at 72.
    const float firstLine = rect.top + fDataBrowser->fRowHeight;
    SDimension16 frame;
    fDataBrowser->GetFrameSize(frame);
    const FRect well(firstLine + 2, 10, rect.bottom - 5, float(frame.width - fDataBrowser->fCellMarginH));
    const RGBColor wellColour{0xF4F4, 0xF4F4, 0xF4F4}, edge{0xA0A0, 0xA0A0, 0xA0A0};
    gGDI.RGBForeColor(&wellColour);
    gGDI.PaintRect(well);
    gGDI.RGBForeColor(&edge);
    gGDI.FrameRect(well);
    const Rect box{SInt16(firstLine + 12), SInt16(well.left + 10), SInt16(well.bottom), SInt16(well.right - 10)};
    TThemeManager::SetFontAttributes(true);
    // TextOf limits what is drawn to the first 255 bytes, though fDescription keeps the whole
    // text.
    gGDI.DrawThemeTextBox(TextOf(fDescription), &box, TOstrelGDI::kThemeSmallSystemFont,
                          active ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive, 0,
                          false, 0);
    return;
  }
  TDataBrowserItem::DrawItem(column, selected, rect);
}

SInt32 TGoItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) {
  if (column != kInfoColumn) return TFileItem::TrackingResult(column, textRect, point, modifiers);
  // With no description the cell has no button, so the click is treated as an ordinary one.
  // Otherwise a click anywhere in the cell counts, as the point is not compared with the button.
  if (fDescription.empty()) return kPlainClick;
  fShowDescription = !fShowDescription;
  if (fDataBrowser != nullptr) {
    // Showing or hiding the description changes the row's height, so the size of the list must be
    // worked out again before it is redrawn.
    fDataBrowser->AdjustImageSize(false);
    fDataBrowser->Refresh();
  }
  return kHandledByRow;
}

SInt16 TGoItem::GetLineHeight(const FRect& frame) {
  const SInt16 rowHeight = TFileItem::GetLineHeight(frame);
  if (!fShowDescription || fDescription.empty() || fDataBrowser == nullptr) return rowHeight;
  // A frame 300 wide with a horizontal margin of 4 leaves 300 - 8 - 25 = 267 for the text.
  const SInt16 width = SInt16(frame.right - frame.left - 2 * fDataBrowser->fCellMarginH - 25);
  // Measuring text is repeated only when the width differs from the last one measured, so a new
  // description must reset fDescriptionWidth as well.
  if (width != fDescriptionWidth) {
    fDescriptionWidth = width;
    // The width goes in through the horizontal part and the measured height comes back in the
    // vertical one. A very narrow frame can make the width negative, hence the minimum of 1.
    Point bounds{0, std::max<SInt16>(width, 1)};
    SInt16 baseline = 0;
    gGDI.GetThemeTextDimensions(TextOf(fDescription), TOstrelGDI::kThemeSmallSystemFont, TOstrelGDI::kThemeStateActive,
                                true, bounds, baseline);
    // Text 30 high with a vertical margin of 2 gives 30 + 25 + 6 = 61, which is added to the
    // normal row height. The extra space holds the well's edges and insets, so it must keep up
    // with the distances in DrawItem.
    fDescriptionHeight = SInt16(bounds.v + 25 + 2 * (fDataBrowser->fCellMarginV + 1));
  }
  return SInt16(rowHeight + fDescriptionHeight);
}

// ---------------------------------------------------------------- reading

void TGoItem::ReadFromValueList(TValueList* list) {
  // Clearing first means that a null list, or one without the text, leaves the row with no
  // description instead of the previous one.
  fDescription.clear();
  if (list != nullptr) {
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    if (list->GetText(kNotesKeys, kNotesKeyItem, bytes, length) && bytes != nullptr && length > 0)
      fDescription.assign(reinterpret_cast<const char*>(bytes), length);
  }
  // New text can need another height at the same width, so the old measurement is dropped before
  // the list is laid out again.
  fDescriptionWidth = 0;
  if (fDataBrowser != nullptr) {
    fDataBrowser->AdjustImageSize(false);
    fDataBrowser->Refresh();
  }
}

bool TGoItem::ReadInValuesFromCVF(const LFile& file) {
  LFile copy(file);
  std::unique_ptr<TValueList> list = TCorvantisDoc::ReadStoredValueList(copy, nullptr);
  if (!list) return false;
  // The call is virtual, so a derived row takes its own values from the same list in one reading
  // of the file.
  ReadFromValueList(list.get());
  UpdateItem(0);
  return true;
}

// ---------------------------------------------------------------- renaming

OSStatus TGoItem::SetItemDescriptor(DataBrowserPropertyID column, const LStr255& text) {
  if (column != kNameColumn) return TFileItem::SetItemDescriptor(column, text);
  return RenameTo(text);
}

OSStatus TGoItem::RenameTo(const LStr255& newName) {
  if (newName == fName) return kSupplied;
  const bool isFolder = fFile.RepresentsFolder();
  std::string extension;
  // A bare "." counts as no extension. Folders are not asked for one, so a dot in a folder's name
  // is not taken for the start of an extension.
  if (!isFolder && (!fFile.GetFileExtension(extension) || extension == ".")) extension.clear();
  const std::string onDisk = UFavouriteFileNames::FileNameOnDisk(newName, extension);
  std::string current;
  fFile.GetFileName(current, false);
  if (WithoutTrailingSeparator(current) == onDisk) {
    // The name escapes to the file's own name: only the display name changes.
    fName = newName;
    UpdateItem(0);
    return kSupplied;
  }
  LFile folder;
  if (!fFile.GetParentFolder(folder)) return fnfErr;
  LFile target(PathOf(folder));
  // The wanted name is tried in the file's own folder. ConfirmUniqueLFile may change target, which
  // is why the name is read back from it afterwards.
  target.AppendFilename(onDisk);
  // A name that is taken gets a number; the typed name stays the display name.
  if (!TGoFileBrowser::ConfirmUniqueLFile(target)) {
    ReportFailure(kRenameFailedItem, LStr255(kFavouritesStrings, kNoFreeNameItem));
    return dupFNErr;
  }
  std::string freeName;
  target.GetFileName(freeName, false);
  // The old path must be saved before SetFileName, because fFile already gives the new one
  // afterwards and FileMovedTo needs both.
  const std::string oldPath = PathOf(fFile);
  const std::string macRoman = UTF8ToMacRoman(WithoutTrailingSeparator(freeName));
  const OSErr result = SetFileName(LStr255(macRoman.data(), UInt8(std::min<std::size_t>(macRoman.size(), 255))));
  if (result != noErr) {
    ReportFailure(kRenameFailedItem, LStr255(kFavouritesStrings, kNameRefusedItem));
    return result;
  }
  // The display name changes only now, so each failure above leaves the old one showing.
  fName = newName;
  FileMovedTo(oldPath, PathOf(fFile));
  UpdateItem(0);
  return kSupplied;
}

void TGoItem::FileMovedTo(const std::string& oldPath, const std::string& newPath) {
  fFile = LFile(newPath);
  // Both paths lose their trailing separators so that a child's path can be joined on. When "/F/A"
  // becomes "/F/B", the child "/F/A/x" becomes "/F/B/x"; the "/" in the comparison keeps "/F/AB/x"
  // from matching.
  const std::string oldBase = WithoutTrailingSeparator(oldPath), newBase = WithoutTrailingSeparator(newPath);
  // Rows inside a moved folder follow it.
  for (UInt32 i = 1; i <= GetNumberOfChildren(); ++i) {
    auto* child = dynamic_cast<TGoItem*>(GetChild(ArrayIndexT(i)));
    if (child == nullptr) continue;
    const std::string childPath = PathOf(child->fFile);
    if (childPath.compare(0, oldBase.size() + 1, oldBase + "/") == 0)
      child->FileMovedTo(childPath, newBase + childPath.substr(oldBase.size()));
  }
  // A document showing this favourite keeps saving into it, under its new name.
  TCorvantisDoc* document = GetBrowserDocument();
  // A container is not itself shown by a document; rows inside it reach this step through their
  // own calls.
  if (document == nullptr || IsContainer()) return;
  LFile* shown = document->GetFile();
  if (shown == nullptr || PathOf(*shown) != oldPath) return;
  document->SetFile(new LFile(fFile), document->IsFavourite(), true);
  if (LWindow* window = document->GetWindow()) window->SetDescriptor(fName);
}

// ---------------------------------------------------------------- moving

bool TGoItem::MoveItem(TDataBrowserItem* target, SInt16 location) {
  // Dropping a row on itself counts as done and changes nothing.
  if (target == this) return true;
  if (target == nullptr || fDataBrowser == nullptr) return false;
  // Inside makes the target the new parent; any other location puts the row beside the target,
  // under the target's parent. If that is the present parent, only the order changes and the disk
  // is not touched.
  TDataBrowserItem* newParent = location == kInside ? target : target->GetParent();
  if (newParent == fParent) return TFileItem::MoveItem(target, location);

  LFile destination;
  // A row without a parent is at the top level, which stands for the favourites folder itself.
  if (newParent == nullptr) {
    if (!TGoFileBrowser::GetFavouritesFolder(destination, true)) return false;
  } else {
    auto* folderRow = dynamic_cast<TGoItem*>(newParent);
    if (folderRow == nullptr || !folderRow->fFile.RepresentsFolder()) return false;
    destination = folderRow->fFile;
  }
  const std::string from = WithoutTrailingSeparator(PathOf(fFile));
  const std::string into = WithoutTrailingSeparator(PathOf(destination));
  // A folder never goes into itself or a folder inside it.
  if (into == from || into.compare(0, from.size() + 1, from + "/") == 0) {
    ReportFailure(kMoveFailedItem, LStr255(kFavouritesStrings, kIntoItselfItem));
    return false;
  }
  std::string name;
  fFile.GetFileName(name, false);
  LFile moved(into);
  moved.AppendFilename(WithoutTrailingSeparator(name));
  if (!TGoFileBrowser::ConfirmUniqueLFile(moved)) {
    ReportFailure(kMoveFailedItem, LStr255(kFavouritesStrings, kNoFreeNameItem));
    return false;
  }
  const std::string to = WithoutTrailingSeparator(PathOf(moved));
  // One rename moves it on the same disk; across disks it is copied, then the original goes.
  std::error_code error;
  // A fault supplied for this step stands in for the rename's own error, so the paths below can be
  // exercised without a real failure. The generic category lets it compare equal to
  // cross_device_link.
  if (const int fault = FileFaultFor(EFileStep::kRename, from.c_str()); fault != 0)
    error = std::error_code(fault, std::generic_category());
  else
    std::filesystem::rename(from, to, error);
  if (error == std::errc::cross_device_link) {
    error.clear();
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
    // The original is removed only after the whole tree has been copied without error.
    if (!error) std::filesystem::remove_all(from, error);
  }
  if (error) {
    ReportFailure(kMoveFailedItem, TextOf(error.message()));
    return false;
  }
  if (!TFileItem::MoveItem(target, location)) return false;
  // fFile still holds the old path here, so it can serve as the starting point for updating the
  // children and the document.
  FileMovedTo(PathOf(fFile), to);
  return true;
}

// ---------------------------------------------------------------- notifications

void TGoItem::HandleNotification(SInt32 notification) { TFileItem::HandleNotification(notification); }
