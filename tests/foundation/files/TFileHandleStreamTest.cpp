// A byte range of a file loaded on demand into a block of its own.
#include "foundation/files/TFileHandleStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "tests/support/ScratchFolder.h"

// Checks that a byte range of an open file stays unread until LoadData is called, and is then kept
// in a handle. The file is opened before the load and closed by the test, not by the stream. The
// first test overwrites the loaded bytes to detect a second read; the other asks for more than the
// file holds.
TEST(TFileHandleStream, LoadsItsRangeOnce) {
  testsupport::ScratchFolder folder("filehandle");
  const std::string path = folder.Write("once", "headerVSOP87-tableTRAILER");
  LFile file{path};
  file.OpenDataFork(fsRdPerm);
  // Offset 6 skips "header", and the 12 bytes after it are "VSOP87-table", without the trailer.
  TFileHandleStream data(&file, 6, 12);
  EXPECT_EQ(data.fData, nullptr);
  EXPECT_FALSE(data.fLoaded);

  unsigned char loaded = false;
  data.LoadData(loaded);
  EXPECT_TRUE(loaded);
  ASSERT_NE(data.fData, nullptr);
  EXPECT_EQ(GetHandleSize(data.fData), 12);
  EXPECT_EQ(0, std::memcmp(*data.fData, "VSOP87-table", 12));

  // A second call finds the data in memory and does not read again.
  Handle first = data.fData;
  // Stars in place of the data: a second read would bring the 'V' back.
  std::memset(*data.fData, '*', 12);
  data.LoadData(loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(data.fData, first);
  EXPECT_EQ((*data.fData)[0], '*');
  file.CloseDataFork();
}

TEST(TFileHandleStream, RangePastTheEndIsAnError) {
  testsupport::ScratchFolder folder("filehandle");
  const std::string path = folder.Write("short", "0123456789");
  LFile file{path};
  file.OpenDataFork(fsRdPerm);
  // Bytes 4 to 24 are asked for, but the file ends at 10.
  TFileHandleStream data(&file, 4, 20);
  unsigned char loaded = true;
  try {
    data.LoadData(loaded);
    ADD_FAILURE() << "a range past the end was loaded";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), eofErr);
  }
  EXPECT_FALSE(data.fLoaded);
  file.CloseDataFork();
}
