#pragma once
// What tests read back from the program's files and streams.

#include <string>
#include <vector>

class LFile;
class LHandleStream;

namespace testsupport {

// The file's POSIX path.
std::string PathOf(const LFile& file);
// Every byte of the stream; its marker is back at the start afterwards.
std::vector<unsigned char> StreamBytes(LHandleStream& stream);

}  // namespace testsupport
