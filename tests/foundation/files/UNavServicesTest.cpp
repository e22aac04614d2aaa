// Finishing a save dialog: the chosen file is made (or found) before the write, and an
// abandoned save removes only the file it made.

#include "foundation/files/UNavServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FilesTestSupport.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "platform/LException.h"
#include "tests/support/ScriptedFilePanels.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ThrownCode;
using testsupport::WriteFileBytes;

// Runs an application-modal save dialog answered with the action and path, and calls the
// step with the dialog while its event procedure hears the user's action.
void RunSaveDialog(NavUserAction action, const std::string& path, const std::function<void(NavDialogRef)>& step) {
  // The answer is queued before the dialog runs, because NavDialogRun at the end of this function
  // is what asks for it. For any action other than save-as the path is ignored and a cancel is
  // queued.
  ScriptedFilePanels panels;
  if (action == kNavUserActionSaveAs) {
    panels.QueueChoice(path);
  } else {
    panels.QueueCancel();
  }
  // The event procedure captures nothing, so it reaches the step through this struct, passed as
  // the dialog's user data. Only a pointer is kept, which is enough because the caller's function
  // outlives the modal run.
  struct Context {
    const std::function<void(NavDialogRef)>* step;
  } context{&step};
  auto proc = [](NavEventCallbackMessage message, NavCBRec* parameters, void* data) {
    // The step runs during the user-action event, while the dialog can still be asked for its
    // reply. Disposal waits for the terminate message.
    if (message == kNavCBUserAction) (*static_cast<Context*>(data)->step)(parameters->context);
    if (message == kNavCBTerminate) NavDialogDispose(parameters->context);
  };
  NavDialogCreationOptions options;
  NavGetDefaultDialogCreationOptions(&options);
  NavDialogRef dialog = nullptr;
  // A failed ASSERT here returns from this helper only; the calling test carries on with its later
  // checks.
  ASSERT_EQ(NavCreatePutFileDialog(&options, 'TEXT', 'vURU', proc, &context, &dialog), noErr);
  ASSERT_EQ(NavDialogRun(dialog), noErr);
}

class UNavServicesTest : public files_test::ScratchFolderTest {};

}  // namespace

TEST_F(UNavServicesTest, ANewFileIsMadeAndRemovedWhenTheSaveIsAbandoned) {
  // Each pass uses its own file name, so the file kept by the first pass cannot make the second
  // look like a replacement.
  for (const bool saved : {true, false}) {
    const std::string path = PathTo(saved ? "kept.txt" : "abandoned.txt");
    RunSaveDialog(kNavUserActionSaveAs, path, [&](NavDialogRef dialog) {
      NavReplyRecord reply;
      LFile file;
      FSRef ref;
      ASSERT_EQ(UNavServices::BeginSave(dialog, &reply, &file, ref), noErr);
      std::string got;
      file.GetFileSystemPath(got);
      EXPECT_EQ(got, path);
      EXPECT_TRUE(fs::exists(path));
      EXPECT_TRUE(reply.validRecord);
      EXPECT_FALSE(reply.replacing);
      UNavServices::CompleteSave(&reply, &ref, saved);
      EXPECT_FALSE(reply.validRecord) << "the reply is disposed of";
      NavDisposeReply(&reply);  // the program's completions dispose of it again: harmless
    });
    // Nothing is written in either pass, so the kept file exists only because BeginSave made it,
    // and the other is gone because CompleteSave was told false.
    EXPECT_EQ(fs::exists(path), saved);
  }
}

TEST_F(UNavServicesTest, AReplacedFileStaysWhenTheSaveIsAbandoned) {
  const std::string path = PathTo("existing.txt");
  WriteFileBytes(path, "old contents");
  RunSaveDialog(kNavUserActionSaveAs, path, [&](NavDialogRef dialog) {
    NavReplyRecord reply;
    LFile file;
    FSRef ref;
    ASSERT_EQ(UNavServices::BeginSave(dialog, &reply, &file, ref), noErr);
    EXPECT_TRUE(reply.replacing);
    // The same false that removes a new file must leave this one alone, since it was there before
    // the save began.
    UNavServices::CompleteSave(&reply, &ref, false);
  });
  // Comparing the bytes, not just existence, also shows that BeginSave does not empty a file it
  // finds.
  EXPECT_EQ(files_test::ReadFileBytes(path), "old contents");
}

TEST_F(UNavServicesTest, LongNamesAreCutToTheirFirst255Characters) {
  struct Case {
    std::string name;
    std::string expected;
  };
  // 200 two-byte characters make 400 bytes but only 200 UTF-16 units, so a limit counted in units
  // alone would let this name through.
  std::string accented;
  for (int i = 0; i < 200; ++i) accented += "\xC3\xA9";
  std::string astral;  // characters beyond the basic plane count two UTF-16 units
  // 70 four-byte characters are 140 units but 280 bytes, so here too bytes decide. The cut falls
  // between whole characters: 255 / 4 gives 63, leaving 252 bytes rather than a split sequence.
  for (int i = 0; i < 70; ++i) astral += "\xF0\x9F\x8C\x99";
  const Case kCases[] = {
      {std::string(300, 'n'), std::string(255, 'n')},
      {accented, accented.substr(0, 254)},  // 127 characters: 255 bytes is the file system's limit
      {astral, astral.substr(0, 63 * 4)},   // 63 characters, 252 bytes
  };
  for (const Case& c : kCases) {
    RunSaveDialog(kNavUserActionSaveAs, fRoot + "/" + c.name, [&](NavDialogRef dialog) {
      NavReplyRecord reply;
      LFile file;
      FSRef ref;
      ASSERT_EQ(UNavServices::BeginSave(dialog, &reply, &file, ref), noErr);
      std::string got;
      file.GetFileSystemPath(got);
      EXPECT_EQ(got, fRoot + "/" + c.expected);
      UNavServices::CompleteSave(&reply, &ref, true);
    });
    // Passing true to CompleteSave keeps the file, so its shortened name can be checked on disk
    // after the dialog has ended.
    EXPECT_TRUE(fs::exists(fRoot + "/" + c.expected));
  }
}

TEST_F(UNavServicesTest, ACancelledDialogGivesNoFile) {
  RunSaveDialog(kNavUserActionCancel, "", [&](NavDialogRef dialog) {
    NavReplyRecord reply;
    LFile file;
    FSRef ref;
    // Cancelling is reported as a returned code, unlike the failures in the next test, which are
    // thrown.
    EXPECT_EQ(UNavServices::BeginSave(dialog, &reply, &file, ref), userCanceledErr);
    EXPECT_FALSE(reply.validRecord);
    EXPECT_TRUE(file.IsPathEmpty());
    UNavServices::CompleteSave(&reply, &ref, false);  // nothing to finish
  });
  EXPECT_TRUE(fs::is_empty(fFolder));
}

TEST_F(UNavServicesTest, FilesThatCannotBeMadeThrow) {
  // The folder must exist beforehand so that the first case collides with it; the folder "missing"
  // is deliberately not made.
  fs::create_directories(PathTo("taken"));
  struct Case {
    std::string path;
    ExceptionCode code;
  };
  const Case kCases[] = {
      {PathTo("taken"), notAFileErr},       // a folder of that name
      {PathTo("missing/x.txt"), dirNFErr},  // the folder went away
      {PathTo(".."), bdNamErr},
  };
  for (const Case& c : kCases) {
    RunSaveDialog(kNavUserActionSaveAs, c.path, [&](NavDialogRef dialog) {
      NavReplyRecord reply;
      LFile file;
      FSRef ref;
      EXPECT_EQ(ThrownCode([&] { UNavServices::BeginSave(dialog, &reply, &file, ref); }), c.code) << c.path;
      // After a throw the caller's LFile still has no path, so it cannot be mistaken for a chosen
      // file.
      EXPECT_TRUE(file.IsPathEmpty());
    });
  }
}
