#pragma once
// A data-browser row that stands for one file or folder: the favourites rows and the log
// window's picture rows derive from it. The row keeps a copy of the file; a double click
// opens the file with the desktop's default application.

#include "foundation/files/LFile.h"
#include "ui/browser/TDataBrowserItem.h"

class TFileItem : public TDataBrowserItem {
 public:
  // Rows are owned by their browser: they delete themselves when removed.
  explicit TFileItem(const LFile& file);
  ~TFileItem() override;

  // The file name under the row (theme font), 10 pixels below the row's top.
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void HandleNotification(SInt32 notification) override;
  SInt16 GetLineHeight(const FRect& frame) override;

  // Renames the row's file in its folder (Mac Roman name, extension included); the
  // operating system's answer, 0 on success. The file name is never replaced: a name that
  // is taken fails.
  virtual OSErr SetFileName(const LStr255& newName);

  const LFile& GetFile() const { return fFile; }
  // Hands the file to the desktop's opener; false when there is no opener or no path.
  bool OpenWithDefaultApplication() const;

 protected:
  LFile fFile;
};
