#pragma once
// Enclosures: what the observer attaches to a sky object. A note (TTEXTEnclosure), a web link
// (TURLEnclosure) or an observing-log entry (TLogEnclosure). Each names its object by the
// object's selection key and keeps the object's name beside it, and is stored as one record
// (observing/enclosures/UEnclosureRecord.h) filed under that key in the enclosure database
// (TDudiPlugin). A log entry's contents live in a file of its own in a day folder of the log
// folder; the record holds only what lists, sorts and finds it.

#include <memory>

#include "foundation/strings/LString.h"
#include "framework/LDragTask.h"
#include "platform/MacTypes.h"

class LFile;
class LStream;
class LWindow;
class TLogView;
class TScene;
class TSelection;
class UKeyedList;

class TEnclosure {
 public:
  // A new enclosure of an object: its name, key, read-only mark and layer.
  TEnclosure(const LStr255& referenceName, UInt32 key, UInt8 readOnly, SInt32 layerID);
  // One about to be read from a record: the version and layer come from the record.
  TEnclosure(UInt32 key, UInt8 readOnly);
  virtual ~TEnclosure();
  TEnclosure& operator=(const TEnclosure&) = delete;

  // The record (released with delete[]) and its size; null and 0 when there is nothing to
  // store or the bytes cannot be had.
  virtual unsigned char* SaveIntoData(long& size) = 0;
  // Whether the text (upper-cased, compared bytewise) occurs in the enclosure.
  virtual bool Find(const LStr255& text) = 0;
  virtual void OpenEnclosure(TSelection* object) = 0;
  virtual OSType GetEnclosureType() const = 0;
  virtual void WriteOutToHTML(TScene*, LStream*) {}
  virtual void GetName(LStr255& out) const { out = LStr255(); }
  virtual void GetDescriptor(LStr255& out) const { out = LStr255(); }
  // Copies the text into the buffer: size in, bytes copied out; 0 without a text.
  virtual void GetDescriptorText(char*, long& size) const { size = 0; }
  virtual void ResizeEditWindow(LWindow*) {}
  virtual void SetName(const LStr255&) {}
  virtual void SetReferenceName(const LStr255& name);
  virtual void SetReferenceKey(UInt32 key);
  virtual void SetDescriptorText(const unsigned char*, long) {}
  virtual TEnclosure* Clone() const = 0;

  void GetReferenceName(LStr255& out) const { out = fReferenceName; }
  UInt32 GetReferenceKey() const { return fReferenceKey; }
  SInt32 GetLayerID() const { return fLayerID; }
  SInt32 GetRecordIndex() const { return fRecordIndex; }
  UInt16 GetFlags() const { return fFlags; }
  bool HasChanged() const { return fChanged != 0; }

  // A new enclosure (the caller's) built from a record filed under the key at the index, or
  // null for a type it does not build: log entries and links. Plain notes are never built
  // from records.
  static TEnclosure* BuildEnclosure(const unsigned char* bytes, long size, UInt32 key, SInt32 index, UInt8 readOnly);

  // Whether a dragged item may be dropped on an object: text and links may, a place or time
  // of the program may not, and a file unless it is a document of the program or a text
  // file (Shift held accepts any file).
  struct DragItemFacts {
    bool location = false, time = false, text = false, link = false, file = false;
    UInt16 fileFlavourFlags = 0;
    bool shiftDown = false;
    bool fileTypeKnown = false;
    OSType fileType = 0;
  };
  static bool IsItemAcceptable(const DragItemFacts& facts);
  static bool IsItemAcceptable(LDragTask* drag, DragItemRef item);

  // Enclosures alive now (a check that none is left behind).
  static int GetLiveCount();

  UKeyedList* fDatabase = nullptr;  // not owned; null until stored
  SInt32 fRecordIndex = 0;          // the record's number under its key, from 1; 0: not stored
  UInt8 fReadOnly = 0;
  UInt8 fChanged = 0;
  UInt16 fFlags = 0;
  SInt16 fVersion = 1;
  LStr255 fReferenceName;
  UInt32 fReferenceKey = 0;
  SInt32 fLayerID = 0;

 protected:
  TEnclosure(const TEnclosure& other);
  // Reads the common header of a record; false for a record of another version or cut short.
  bool ReadHeader(const unsigned char*& cursor, const unsigned char* end);
};

class TNamedEnclosure : public TEnclosure {
 public:
  TNamedEnclosure(const LStr255& name, UInt32 key, UInt8 readOnly);
  void GetName(LStr255& out) const override { out = fName; }
  void SetName(const LStr255& name) override;

  LStr255 fName;

 protected:
  TNamedEnclosure(const TNamedEnclosure& other) = default;
  // The common header, then the enclosure's own name.
  bool ReadHeader(const unsigned char*& cursor, const unsigned char* end);
};

// A note: a name and a text.
class TTEXTEnclosure : public TNamedEnclosure {
 public:
  // From a record; a record that does not read keeps the default name and text. Throws
  // 'nilP' when the text cannot be allocated.
  TTEXTEnclosure(const unsigned char* bytes, long size, UInt32 key, UInt8 readOnly);
  // A new note or link of an object.
  TTEXTEnclosure(const LStr255& referenceName, UInt32 key, SInt32 layerID, const LStr255& name,
                 const unsigned char* text, long length);

  unsigned char* SaveIntoData(long& size) override;
  bool Find(const LStr255& text) override;
  OSType GetEnclosureType() const override { return 'TXTe'; }
  void WriteOutToHTML(TScene* scene, LStream* stream) override;
  void GetDescriptor(LStr255& out) const override;
  void GetDescriptorText(char* buffer, long& size) const override;
  void SetDescriptorText(const unsigned char* text, long length) override;

  const unsigned char* GetText() const { return fText.get(); }
  long GetTextLength() const { return fTextLength; }

 protected:
  TTEXTEnclosure(const TTEXTEnclosure& other);

  std::unique_ptr<unsigned char[]> fText;  // the text and a zero byte; null without text
  long fTextLength = 0;
};

// A web link: its text is the address.
class TURLEnclosure : public TTEXTEnclosure {
 public:
  using TTEXTEnclosure::TTEXTEnclosure;
  // Opens the address through the program's internet connection.
  void OpenEnclosure(TSelection* object) override;
  OSType GetEnclosureType() const override { return 'URLe'; }
  void WriteOutToHTML(TScene* scene, LStream* stream) override;
  TEnclosure* Clone() const override { return new TURLEnclosure(*this); }

 protected:
  TURLEnclosure(const TURLEnclosure& other) = default;
};

// An observing-log entry: its date (a Julian date of the observer's local civil time). Its
// contents are the value list in its file (observing/log/TLogView.h).
class TLogEnclosure : public TEnclosure {
 public:
  // A new entry of an object at a date.
  TLogEnclosure(const LStr255& referenceName, UInt32 key, SInt32 layerID, double date);
  // From a record; a record of another version keeps date 0 and an empty name.
  TLogEnclosure(const unsigned char* bytes, long size, UInt32 key);

  unsigned char* SaveIntoData(long& size) override;
  bool Find(const LStr255&) override { return false; }
  // Opens the entry in its object's log window, once its file is confirmed: the window shows
  // it, its row selected.
  void OpenEnclosure(TSelection* object) override;
  OSType GetEnclosureType() const override { return 'LogD'; }
  // The date and time, as the entry is listed.
  void GetName(LStr255& out) const override;
  TEnclosure* Clone() const override { return new TLogEnclosure(*this); }

  double GetDate() const { return fDate; }
  void GetLocalDateAndTime(LStr255& date, LStr255& time) const;

  // The entry's file: the day folder of its date in the log folder (made with create), the
  // file named by its time and key. 0 when the file exists, -43 when it does not; without
  // the day folder the file is cleared and the answer is 0. Callers test the file itself.
  OSErr GetFile(LFile& file, UInt8 create) const;
  static OSErr StaticGetFile(LFile& file, UInt8 create, double date, UInt32 key);
  // The day folder's and the file's names of a date and key.
  static LStr255 DayFolderName(double date);
  static LStr255 FileName(double date, UInt32 key);
  // The log folder in the preferences folder (made when missing); false without one.
  static bool GetLogFolder(LFile& folder, UInt8 create);

  // True when the file exists; otherwise asks the user whether to rebuild the database or
  // drop this entry from it, does so, and answers false.
  bool ConfirmLogFileExists();

  // The object's log window (TLogView): the open one, refilled and brought forward, or a new
  // one; null without an object.
  static TLogView* ShowLogWindowForSelection(TSelection* object);

  double fDate = 0.0;

 protected:
  TLogEnclosure(const TLogEnclosure& other) = default;
};
