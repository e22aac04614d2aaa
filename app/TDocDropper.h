#pragma once
// TDocDropper: the sky window's drop area. Besides what a sky pane takes (TSkyDropper), it
// takes files: a document or text document is read into the window's document, an option
// file is applied to its situation as one undoable change. With the shift key held a file
// is a plain drag. A document with unsaved changes asks first, as closing does; Cancel
// keeps it. Files from the desktop arrive as a drag of one item (DropFileFromDesktop).

#include <string>

#include "app/TSkyDropper.h"
#include "foundation/files/FileManager.h"

class LFile;

// The file flavour: the file's type, creator, Finder flags and file record.
constexpr FlavorType kFileFlavour = 'hfs ';
// The file's POSIX path (UTF-8): a file whose name an FSSpec cannot hold still has this one.
constexpr FlavorType kFilePathFlavour = 'furl';

struct HFSFlavor {
  OSType fileType = 0;
  OSType fileCreator = 0;
  UInt16 fdFlags = 0;
  FSSpec fileSpec;
};

class TDocDropper : public TSkyDropper {
 public:
  using TSkyDropper::TSkyDropper;

  bool ItemIsAcceptable(LDragTask* drag, DragItemRef item) override;
  void ReceiveDragItem(LDragTask* drag, DragItemRef item, UInt16 flavourCount, const Rect& bounds) override;

  // The file an item names; false when it names none.
  static bool FileFromDragReference(LDragTask* drag, DragItemRef item, LFile& outFile);
  // Adds the file's flavours to the item of the drag.
  static void AddFileFlavours(LDragTask& drag, DragItemRef item, const LFile& file);

  // A file dropped from the desktop at the global point with the modifier keys: handed to the
  // drop area there (else to the middle of the sky of the window of that window-system id)
  // as a drag of one item. A file the area refuses is refused with its reason when it was
  // dropped on a sky window. False when no area took it.
  static bool DropFileFromDesktop(const std::string& path, Point globalPoint, UInt16 modifiers, UInt32 windowID);

  // The kinds of file the sky window takes: documents, text documents and option files.
  static bool IsAcceptedFileType(OSType type);
};
