/*
 * Represents one file or folder, named either by a path or by an FSSpec. A non-empty path takes
 * precedence: most methods then go to MacFileHelper or the file manager with it, and otherwise use
 * fSpec or fail. The object also owns at most one open data fork, which passes on by move but not
 * by copy and is closed on destruction. The reading and writing methods use the fork already open,
 * or open one for the call and close it again, except LoadIntoCString, which always opens its own.
 */
#include "foundation/files/LFile.h"

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/files/MacFileHelper.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

namespace {

constexpr short kFileStrings = 10000;
constexpr short kTempExtensionItem = 7;
constexpr const char* kDefaultTempExtension = ".tmp";

// Percent escapes of a URL's path ("%20" -> ' ').
std::string DecodePercentEscapes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must be present, so a lone "%" or a cut-off "%2" at the end is kept as text.
    // The decoded character is not examined again: "%2520" gives "%20".
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(UInt8(text[i + 1])) &&
        std::isxdigit(UInt8(text[i + 2]))) {
      out.push_back(char(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// An FSSpec name (length-prefixed), less a short extension: cut at the last
// "." when it comes after the last space and within the last five characters.
void CutShortExtension(LStr255& name) {
  UInt8 dot = name.ReverseFind('.');
  if (dot == 0) return;
  UInt8 space = name.ReverseFind(' ');
  // Positions count from 1. "song.mp3" has its dot at 5 and a length of 8, so four characters go
  // and "song" is left. "Vol. 2" is kept because its space comes after the dot.
  if (dot > space && name.Length() - dot < 5) name.Remove(dot, UInt8(name.Length() - dot + 1));
}

}  // namespace

const char LFile::sFolderSeparator = '/';

LFile::LFile() = default;

LFile::LFile(const std::string& path, LFileFlag flag) { SetPath(path, flag); }

// The open fork is not copied: two objects holding one reference number would both close it.
LFile::LFile(const LFile& other, LFileFlag flag) : fSpec(other.fSpec) {
  if (other.fPath) {
    SetPath(*other.fPath, flag);
  }
  // SetPath has cleared these answers; the path is the same as the other's, so they are put back.
  fMediaChecked = other.fMediaChecked;
  fMediaOpenable = other.fMediaOpenable;
}

// The source gives up its fork by being set to -1; otherwise its destructor would close the fork
// that the new object now holds.
LFile::LFile(LFile&& other) noexcept
    : fSpec(other.fSpec),
      fForkRefNum(std::exchange(other.fForkRefNum, SInt16(-1))),
      fMediaChecked(other.fMediaChecked),
      fMediaOpenable(other.fMediaOpenable),
      fPath(std::move(other.fPath)) {}

LFile::LFile(const FSSpec& fsSpec) : fSpec(fsSpec) {
  std::string path;
  struct stat st;
  // Only an object that exists switches to path mode. For a name not yet on disk the object stays
  // with its FSSpec, so CreateNewDataFile will go through FSpCreate.
  if (FSpMakePath(&fsSpec, path) == noErr && ::lstat(path.c_str(), &st) == 0) {
    SetPath(path, kJustSetPath);
  }
}

LFile::LFile(FSRef ref, LFileFlag flag) { SetPath(ref, flag); }

LFile& LFile::operator=(const LFile& other) {
  if (this == &other) return *this;
  // This object's own fork belongs to the file it named before, so it is closed and not carried
  // over. The other object keeps its fork.
  CloseDataForkQuietly();
  fSpec = other.fSpec;
  if (other.fPath) {
    fPath = std::make_unique<std::string>(*other.fPath);
  } else {
    fPath.reset();
  }
  fMediaChecked = other.fMediaChecked;
  fMediaOpenable = other.fMediaOpenable;
  return *this;
}

LFile& LFile::operator=(LFile&& other) noexcept {
  if (this == &other) return *this;
  // Closing first matters, since the next lines overwrite fForkRefNum and the old fork could no
  // longer be closed.
  CloseDataForkQuietly();
  fSpec = other.fSpec;
  fForkRefNum = std::exchange(other.fForkRefNum, SInt16(-1));
  fMediaChecked = other.fMediaChecked;
  fMediaOpenable = other.fMediaOpenable;
  fPath = std::move(other.fPath);
  return *this;
}

LFile::~LFile() {
  // A destructor must not throw: a close error is dropped, the fork is closed either way.
  CloseDataForkQuietly();
}

// ---- paths

bool LFile::SetPath(const std::string& path, LFileFlag flag) {
  // An open fork is not touched here: it goes on referring to the file it was opened on until it
  // is closed or another is opened.
  if (!fPath) {
    fPath = std::make_unique<std::string>(path);
  } else {
    *fPath = path;
  }
  // The cached media answer belonged to the old path.
  ClearMediaFlags();
  switch (flag) {
    case kJustSetPath: return true;
    case kCreateFile: return CreateFile();
    case kCreateFolder: return CreateFolder();
  }
  return false;
}

bool LFile::SetPath(const char* path, LFileFlag flag) {
  return SetPath(std::string(path ? path : ""), flag);
}

bool LFile::SetPath(const LFile& other, LFileFlag flag) {
  if (other.IsPathEmpty()) return false;
  // Taken before SetPath for the same reason as the path: when both are one object, SetPath clears
  // the flags.
  UInt8 checked = other.fMediaChecked;
  UInt8 openable = other.fMediaOpenable;
  std::string path = *other.fPath;  // the other may be this object
  bool result = SetPath(path, flag);
  fMediaChecked = checked;
  fMediaOpenable = openable;
  return result;
}

bool LFile::SetPath(const FSSpec& fsSpec, LFileFlag) {
  std::string path;
  if (FSpMakePath(&fsSpec, path) != noErr) return false;
  SetPath(path, kJustSetPath);
  return true;
}

bool LFile::SetPath(FSRef ref, LFileFlag flag) {
  std::string path;
  if (FSRefMakePath(&ref, path) != noErr) return false;
  return SetPath(path, flag);
}

void LFile::ClearPath() {
  // fSpec is kept, so the object falls back to its FSSpec if it has one.
  fPath.reset();
  ClearMediaFlags();
}

bool LFile::IsPathEmpty() const { return !fPath || fPath->empty(); }

bool LFile::GetFileSystemPath(std::string& outPath) const {
  if (IsPathEmpty()) return false;
  outPath = *fPath;
  return true;
}

bool LFile::GetLFileFromURL(const std::string& url, LFile& outFile) {
  constexpr const char* kScheme = "file://";
  // The scheme is compared without regard to letter case.
  if (url.size() < 7 || strncasecmp(url.c_str(), kScheme, 7) != 0) return false;
  std::string rest = url.substr(7);
  // "file:///a/b" or "file://localhost/a/b"; another host is not a local file.
  std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return false;
  std::string host = rest.substr(0, slash);
  if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0) return false;
  std::string path = rest.substr(slash);
  std::size_t end = path.find_first_of("?#");
  if (end != std::string::npos) path.erase(end);
  path = DecodePercentEscapes(path);
  // A decoded "%00" would end the path early in the C calls that use it later, so such a URL is
  // refused.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  return outFile.SetPath(path, kJustSetPath);
}

bool LFile::EqualLFile(const LFile& a, const LFile& b) {
  // Compares the text of the paths: "/a" and "/a/" differ, and so do two paths that reach one file
  // through a link. Two empty objects are not equal.
  return !a.IsPathEmpty() && !b.IsPathEmpty() && *a.fPath == *b.fPath;
}

// ---- path arithmetic

bool LFile::AppendFolderSeparator() {
  if (!fPath) return false;
  AddFolderSeparator(*fPath);
  ClearMediaFlags();
  return true;
}

void LFile::AddFolderSeparator(std::string& text) {
  if (text.empty() || text.back() != sFolderSeparator) text.push_back(sFolderSeparator);
}

// The caller's buffer must have room for one more character.
void LFile::AddFolderSeparator(char* text) {
  if (!text) return;
  std::size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] != sFolderSeparator) {
    text[length] = sFolderSeparator;
    text[length + 1] = '\0';
  }
}

void LFile::AddFolderSeparator(LStr255& text) {
  if (text.Length() == 0 || text[text.Length()] != UInt8(sFolderSeparator)) {
    text.Append(sFolderSeparator);
  }
}

bool LFile::AppendFilename(const std::string& name, unsigned char create) {
  if (!fPath) return false;
  // Works on a copy, so the path and the media flags change together in SetPath.
  std::string path = *fPath;
  AddFolderSeparator(path);
  path += name;
  SetPath(path, kJustSetPath);
  // Something already there counts as success and is not created again.
  if (create && !FileOrFolderExists()) return CreateFile();
  return true;
}

bool LFile::AppendRelativeFolderPath(const std::string& relativePath, unsigned char create) {
  if (!fPath) return false;
  std::string path = *fPath;
  // Exactly one separator joins the parts, whichever side brings it: "/a" with "b" and "/a/" with
  // "/b" both give "/a/b".
  if (relativePath.empty() || relativePath.front() != sFolderSeparator) {
    AddFolderSeparator(path);
  } else if (!path.empty() && path.back() == sFolderSeparator) {
    path.pop_back();  // "/a/" + "/b" is "/a/b"
  }
  path += relativePath;
  SetPath(path, kJustSetPath);
  if (create && !FileOrFolderExists()) return CreateFolder();
  return true;
}

bool LFile::AppendRelativePath(const std::string& relativePath, LFileFlag flag) {
  // Without a path to extend, the relative path becomes the whole path.
  if (!fPath) return SetPath(relativePath, flag);
  // Creation is held back here because the flag below decides whether a file or a folder is made.
  AppendRelativeFolderPath(relativePath, false);
  switch (flag) {
    case kJustSetPath: return true;
    case kCreateFile: return FileOrFolderExists() || CreateFile();
    case kCreateFolder: return FileOrFolderExists() || CreateFolder();
  }
  return false;
}

bool LFile::AppendFileExtension(const std::string& extensionWithDot, unsigned char create) {
  if (!fPath) return false;
  // The sum is a temporary, so it does not matter that SetPath overwrites the string it was built
  // from.
  SetPath(*fPath + extensionWithDot, kJustSetPath);
  if (create && !FileOrFolderExists()) return CreateFile();
  return true;
}

bool LFile::GetParentFolder(LFile& outParent) const {
  if (IsPathEmpty()) return false;
  // The copy lets outParent be this same object. One trailing separator is dropped first, so
  // "/a/b/" gives "/a" and not "/a/b".
  std::string path = *fPath;
  if (path.size() > 1 && path.back() == sFolderSeparator) path.pop_back();
  std::size_t slash = path.rfind(sFolderSeparator);
  std::string parent = slash == std::string::npos ? std::string() : path.substr(0, slash);
  outParent.SetPath(parent, kJustSetPath);
  return !parent.empty();
}

// ---- names

bool LFile::GetFileName(LStr255& outName, unsigned char withoutExtension) const {
  if (IsPathEmpty()) {
    // Assigned before the test, so outName is overwritten even when the result is false.
    outName.Assign(fSpec.name);
    if (!HasSpec()) return false;
    if (withoutExtension) {
      UInt8 dot = outName.ReverseFind('.');
      // A dot in first place starts a hidden name and is kept. In "notes.txt" the dot is at 6 of
      // 9, so four characters go and "notes" is left.
      if (dot > 1) outName.Remove(dot, UInt8(outName.Length() - dot + 1));
    }
    return true;
  }
  return MacFileHelper::GetFileFolderName(*this, outName, withoutExtension);
}

bool LFile::GetFileName(std::string& outName, unsigned char withoutExtension) const {
  outName.clear();
  if (IsPathEmpty()) return false;  // this form answers only in path mode
  return MacFileHelper::GetFileFolderName(*this, outName, withoutExtension);
}

LStr255 LFile::GetFileName(unsigned char withoutExtension) const {
  LStr255 name;
  // The result is dropped; a caller that must tell failure from an empty name needs one of the
  // other forms.
  GetFileName(name, withoutExtension);
  return name;
}

bool LFile::GetPrettyFileName(LStr255& outName) const {
  if (!IsPathEmpty()) return GetFileName(outName, true);
  outName.Assign(fSpec.name);
  // An FSSpec name loses only a short extension, while in path mode GetFileName removes it by its
  // own rule.
  CutShortExtension(outName);
  return HasSpec();
}

bool LFile::GetFileExtension(std::string& outExtension) const {
  return MacFileHelper::GetFileExtension(*this, outExtension);
}

bool LFile::IsHidden() const {
  // Answers only in path mode; an object known by its FSSpec alone is reported as not hidden.
  std::string name;
  return !IsPathEmpty() && MacFileHelper::GetFileFolderName(*this, name, false) && !name.empty() &&
         name.front() == '.';
}

OSType LFile::GetFileType() const {
  if (IsPathEmpty()) return 0;
  return MacFileHelper::GetFileType(*this);
}

// ---- existence

bool LFile::FileOrFolderExists() const {
  if (!IsPathEmpty()) return MacFileHelper::FileOrFolderExists(*this, nullptr);
  if (!HasSpec()) return false;
  std::string path;
  if (FSpMakePath(&fSpec, path) != noErr) return false;
  struct stat st;
  // Follows links, so an FSSpec naming a link whose target is gone does not exist here.
  return ::stat(path.c_str(), &st) == 0;
}

bool LFile::RepresentsFolder() const {
  unsigned char isFolder = false;
  // The order of the terms matters: isFolder is filled by the call before it is read.
  return !IsPathEmpty() && MacFileHelper::FileOrFolderExists(*this, &isFolder) && isFolder;
}

// ---- creating, deleting, renaming

bool LFile::CreateFile() { return MacFileHelper::CreateFile(*this); }

bool LFile::CreateFolder() { return MacFileHelper::CreateFolder(*this); }

void LFile::CreateNewDataFile(OSType creator, OSType fileType, SInt16 scriptTag) {
  if (!IsPathEmpty()) {
    // The helper gives only success or failure, so any failure is thrown as fnfErr. Creator and
    // type have no effect in path mode.
    if (!CreateFile()) Throw_(fnfErr);
    return;
  }
  // An existing file makes this throw dupFNErr.
  ThrowIfOSErr_(FSpCreate(&fSpec, creator, fileType, scriptTag));
}

OSErr LFile::DeleteFile() { return Delete(); }

OSErr LFile::DeleteFolder() { return Delete(); }

OSErr LFile::Delete() {
  // The fork must not outlive the file it belongs to; an error from closing it does not stop the
  // deletion.
  CloseDataForkQuietly();
  // As in CreateNewDataFile, the path branch reports every failure as fnfErr; the FSSpec branch
  // passes on the real status.
  if (!IsPathEmpty()) return MacFileHelper::DeleteObject(*this) ? noErr : fnfErr;
  if (!HasSpec()) return fnfErr;
  return FSpDelete(&fSpec);
}

OSErr LFile::RenameFile(const LStr255& newName) {
  // There is no rename for an object known only by its FSSpec.
  if (IsPathEmpty()) return fnfErr;
  return MacFileHelper::RenameObject(*this, newName) ? noErr : fnfErr;
}

// ---- data fork

SInt16 LFile::OpenDataFork(SInt16 permission) {
  // An object holds one fork, so opening again, even with the same permission, closes the first
  // and starts at the beginning of the file.
  CloseDataForkQuietly();
  OSErr err;
  SInt16 refNum = -1;
  if (!IsPathEmpty()) {
    err = FSOpenDataForkAtPath(fPath->c_str(), SInt8(permission), &refNum);
  } else if (HasSpec()) {
    err = FSpOpenDF(&fSpec, SInt8(permission), &refNum);
  } else {
    err = fnfErr;
  }
  if (err != noErr) {
    fForkRefNum = -1;
    // The object is left without a fork, so a caller that catches the error can try again with
    // another permission.
    Throw_(err);
  }
  fForkRefNum = refNum;
  return fForkRefNum;
}

void LFile::CloseDataFork() {
  // The fork is already given up when the error is thrown, so the caller must not close it again.
  OSErr err = CloseDataForkQuietly();
  ThrowIfOSErr_(err);
}

OSErr LFile::CloseDataForkQuietly() {
  if (fForkRefNum < 0) return noErr;
  OSErr err = FSClose(fForkRefNum);
  // Cleared even after an error, because FSClose has released the number and it may soon belong to
  // another file.
  fForkRefNum = -1;
  return err;
}

Handle LFile::ReadDataFork() {
  // Remembers who opened the fork: one that the caller had open stays open, with its position left
  // at the end of what was read.
  bool openedHere = fForkRefNum < 0;
  if (openedHere) OpenDataFork(fsRdPerm);
  long size = 0;
  ThrowIfOSErr_(GetEOF(fForkRefNum, &size));
  Handle block = NewHandle(size);
  if (!block) {
    // Read before the fork is closed, so that later calls cannot replace the Memory Manager's
    // error.
    OSErr err = MemError();
    if (openedHere) CloseDataForkQuietly();
    Throw_(err != noErr ? err : memFullErr);
  }
  // A fork that was already open may stand anywhere, so the whole file is read only after going
  // back to the start.
  OSErr err = SetFPos(fForkRefNum, fsFromStart, 0);
  long count = size;
  if (err == noErr) err = FSRead(fForkRefNum, &count, *block);
  if (openedHere) CloseDataForkQuietly();
  if (err != noErr) {
    // A read that comes up short also lands here as eofErr, so the caller gets the whole fork or
    // nothing.
    DisposeHandle(block);
    Throw_(err);
  }
  return block;
}

Ptr LFile::ReadDataForkAsPtr(unsigned long& outSize) {
  // Set first, so that a throw leaves the size at 0.
  outSize = 0;
  bool openedHere = fForkRefNum < 0;
  if (openedHere) OpenDataFork(fsRdPerm);
  long size = 0;
  OSErr err = GetEOF(fForkRefNum, &size);
  Ptr data = nullptr;
  if (err == noErr) {
    data = static_cast<Ptr>(gOS.malloc(static_cast<unsigned long>(size)));
    if (!data) err = memFullErr;
  }
  // From here each step runs only while err is noErr, so the fork is closed in one place before
  // the error is thrown. On success the caller owns the memory.
  if (err == noErr) err = SetFPos(fForkRefNum, fsFromStart, 0);
  long count = size;
  if (err == noErr) err = FSRead(fForkRefNum, &count, data);
  if (openedHere) CloseDataForkQuietly();
  if (err != noErr) {
    std::free(data);
    Throw_(err);
  }
  outSize = static_cast<unsigned long>(count);
  return data;
}

long LFile::WriteDataFork(const void* bytes, long count) {
  bool openedHere = fForkRefNum < 0;
  // The open does not create, so the file must exist; a fork already open must allow writing.
  if (openedHere) OpenDataFork(fsRdWrPerm);
  OSErr err = SetFPos(fForkRefNum, fsFromStart, 0);
  long written = count;
  if (err == noErr) err = FSWrite(fForkRefNum, &written, bytes);
  // Cuts off what is left of longer old contents. Writing 40 bytes over a file of 100 would
  // otherwise leave 60 old ones behind them. It runs only after a complete write.
  if (err == noErr) err = SetEOF(fForkRefNum, written);
  if (openedHere) {
    OSErr closeErr = CloseDataForkQuietly();
    // An error on closing can mean that data was not stored, so it is reported, but it does not
    // hide an earlier one.
    if (err == noErr) err = closeErr;
  }
  ThrowIfOSErr_(err);
  return written;
}

char* LFile::LoadIntoCString() {
  // Closes any fork that was open and leaves the new one open on return; the next open,
  // CloseDataFork or the destructor closes it. The caller frees the text with delete[].
  OpenDataFork(fsRdPerm);
  long size = 0;
  ThrowIfOSErr_(GetEOF(fForkRefNum, &size));
  // One byte more than the file, for the terminator.
  char* text = new char[std::size_t(size) + 1];
  long count = size;
  OSErr err = SetFPos(fForkRefNum, fsFromStart, 0);
  if (err == noErr) err = FSRead(fForkRefNum, &count, text);
  if (err != noErr) {
    delete[] text;
    Throw_(err);
  }
  text[count] = '\0';
  return text;
}

// Consumes the block: it is disposed of and the caller's variable set to null, while the returned
// copy is freed with delete[]. A zero byte inside the block stays and ends the text early for C
// string functions.
char* LFile::HandleToNullTerminatedString(char**& block) {
  if (!block) return nullptr;
  Size size = GetHandleSize(block);
  char* text = new char[std::size_t(size) + 1];
  if (size > 0) std::memcpy(text, *block, std::size_t(size));
  text[size] = '\0';
  DisposeHandle(block);
  block = nullptr;
  return text;
}

FILE* LFile::GetCRTFileHandle(const char* mode) {
  if (IsPathEmpty() || !mode) return nullptr;
  std::string resolved;
  MacFileHelper::GetResolvedPath(*this, resolved);
  // The stream is independent of the object's data fork, and the caller must close it with fclose.
  return std::fopen(resolved.c_str(), mode);
}

// ---- conversions

OSErr LFile::GetSpecifier(FSSpec& outSpec) const {
  if (IsPathEmpty()) {
    outSpec = fSpec;
    return HasSpec() ? noErr : fnfErr;
  }
  // Creation is allowed here, so a path that names nothing is briefly created as an empty file and
  // then removed.
  return GetFSSpecFromPath(fPath->c_str(), outSpec, true);
}

OSErr LFile::GetFSSpecFromPath(const char* path, FSSpec& outSpec, unsigned char allowCreate) {
  if (!path || !*path) return paramErr;
  struct stat st;
  // Tested before anything is created, because opening with "wb" would empty an existing file and
  // the removal would then delete it.
  if (::lstat(path, &st) == 0) return FSpMakeFromPath(path, &outSpec);
  if (!allowCreate) return fnfErr;
  // Create the file to learn its FSSpec, then remove it again.
  FILE* file = std::fopen(path, "wb");
  if (!file) return fnfErr;
  std::fclose(file);
  OSErr err = FSpMakeFromPath(path, &outSpec);
  std::remove(path);
  return err;
}

bool LFile::GetFSRef(FSRef& outRef) {
  std::string resolved;
  // The reference is made from the resolved path, not from the path as stored.
  if (IsPathEmpty() || !MacFileHelper::GetResolvedPath(*this, resolved)) return false;
  return FSPathMakeRef(resolved.c_str(), &outRef, nullptr) == noErr;
}

bool LFile::GetCanQuicktimeOpenMediaFile() {
  // The type is worked out once and remembered until the path changes, which clears the flag.
  // Without a path the type is 0, so the answer is false.
  if (!fMediaChecked) {
    switch (GetFileType()) {
      // Still images and movies (sound-only movies included) that the media player opens.
      case 'PICT':
      case 'JPEG':
      case '8BPS':
      case 'qtif':
      case 'GIFf':
      case 'PNGf':
      case 'TIFF':
      case 'BMPf':
      case 'MooV':
      case '.mp3':
      case 'mp4a': fMediaOpenable = true; break;
      default: fMediaOpenable = false; break;
    }
    fMediaChecked = true;
  }
  return fMediaOpenable;
}

TUITexture* LFile::GetCreateFileIcon() { return MacFileHelper::GetCreateFileIcon(*this); }

// ---- folders and temporary files

bool LFile::GetChildren(std::vector<LFile>& outChildren) const {
  outChildren.clear();
  if (IsPathEmpty()) return false;
  return MacFileHelper::GetChildren(*this, outChildren);
}

bool LFile::GetTempFolder(LFile& outFolder) {
  LFile support;
  if (!MacFileHelper::GetSystemDirectory(support, MacFileHelper::kUserDomain,
                                         MacFileHelper::kCachesDirectory)) {
    return false;
  }
  LStr255 relative("/@CV/temp");
  // Without a product the text is used as it stands.
  if (TProduct* product = TProduct::GetProduct(true)) product->ReplaceStandardArguments(relative);
  // The string is Mac Roman, while paths are UTF-8.
  std::string relativePath = MacRomanToUTF8(relative.ConstTextPtr(), relative.Length());
  outFolder = support;
  outFolder.AppendRelativeFolderPath(relativePath, false);
  return outFolder.CreateFolder();
}

std::string LFile::GetTempExtension() {
  LStr255 extension(kFileStrings, kTempExtensionItem);
  // An empty string item falls back to the default; with no extension CreateTempFile would name
  // the original file itself.
  if (extension.Length() == 0) return kDefaultTempExtension;
  return MacRomanToUTF8(extension.ConstTextPtr(), extension.Length());
}

bool LFile::CreateTempFile(LFile& outFile) const {
  if (IsPathEmpty()) return false;
  // The extension is added to the full name: with ".tmp", "/a/b.txt" becomes "/a/b.txt.tmp". A
  // file already there is accepted with its contents, so the caller must not expect an empty one.
  outFile.SetPath(*fPath + GetTempExtension(), kJustSetPath);
  return outFile.FileOrFolderExists() || outFile.CreateFile();
}

bool LFile::CreateTempFileInFolder(LFile& outFile, LFile folder) const {
  std::string name;
  // The name is taken before outFile changes and folder is a copy, so outFile may be this object
  // or the one passed as the folder.
  if (folder.IsPathEmpty() || !GetFileName(name, false) || name.empty()) return false;
  outFile.SetPath(folder, kJustSetPath);
  outFile.AppendFilename(name + GetTempExtension(), false);
  return outFile.FileOrFolderExists() || outFile.CreateFile();
}
