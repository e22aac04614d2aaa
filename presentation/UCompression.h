#pragma once
// The compression of recorded frames with the user's settings: the standard compression
// component, its settings kept from one use to the next (in the application's preferences),
// its settings dialog with the test picture, and the sequence that compresses each frame.
// One instance exists at a time; while it exists it is the program's frame compressor.

#include <string>
#include <vector>

#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"
#include "platform/StandardCompression.h"
#include "render/TFrameCompressor.h"

class UCompression : public TFrameCompressor {
 public:
  // Throws 'nilP' when there is no standard compression component.
  UCompression();
  ~UCompression() override;

  // The settings dialog, modal. With fUseJPEG it opens on Photo-JPEG at high quality, and the
  // settings before it come back when compression stops. True unless cancelled or failed.
  bool ShowDialog();
  // Frames a second of the settings.
  double GetFrameRate() const;
  // Begins the sequence on the part of the pixel map inside area. Throws 1 for a missing
  // map, one without pixels or an area outside it; 'asrt' when the component fails.
  void StartCompressing(PixMapHandle pixMap, Rect const& area);
  // The area of the pixel map as the next frame (the first begins the sequence): data is a
  // new handle the caller disposes of. False, with empty outputs, for a map that fails the
  // test of StartCompressing; throws 'asrt' when the component fails.
  bool CompressFrame(PixMap** pixMap, Rect const& area, char**& data, long& size, short& notSyncFlag) override;
  // Ends the sequence; with fUseJPEG the settings from before the dialog come back.
  void StopCompressing();
  void EndSequence() override { StopCompressing(); }
  SampleDescriptionHandle GetImageDescription() const override { return fImageDescription; }

  // The application's saved settings: the component's settings state, empty when none.
  // Given to each new instance; replaced by the current settings when an instance ends.
  static std::vector<UInt8>& SavedSettings();
  // Whether the movie library is there: its standard compression component opens. The
  // program needs it to record and export movies, and ends at start-up without it.
  static bool IsPresent();

  // The dialog: edits the component's settings, showing the test picture (null: none) read
  // from its file; answers a status (negative: failed, 1: the user cancelled, 0: accepted).
  // The toolkit's dialog unless another is installed (null: the toolkit's again).
  using DialogProc = SInt32 (*)(ComponentInstance component, PicHandle testPicture, const std::string& picturePath);
  static void SetDialogProc(DialogProc proc);

  // The test picture (data folder), or null when it is missing or cannot be read. The caller
  // disposes of it (UPicture::DisposePicture). Its file's path (UTF-8) goes to path.
  static PicHandle LoadTestPicture(std::string* path = nullptr);

  static UCompression* sSingleInstance;

  UInt8 fCompressing = 0;
  ComponentInstance fComponent = nullptr;
  ImageDescriptionHandle fImageDescription = nullptr;
  Handle fFrameData = nullptr;
  UInt8 fUseJPEG = 0;  // set by the caller before ShowDialog
  SCSpatialSettings fSavedSpatial;
};
