// Converts a custom catalogue text (tab-delimited: keyword lines, then one object a line)
// into a custom catalogue file, as the program's catalogue conversion command does, and
// prints what it made.
//
//   convert_custom_catalogue <catalogue text> <catalogue file>
//
// A catalogue that cannot be converted is named with its error and the line reached, and
// the tool ends with status 1.

#include <chrono>
#include <cstdio>
#include <memory>

#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/CustomHeader.h"
#include "layers/TCustomConverter.h"
#include "layers/TCustomHeader.h"
#include "platform/LException.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: convert_custom_catalogue <catalogue text> <catalogue file>\n");
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  LFile input{std::string(argv[1])};
  if (!input.FileOrFolderExists()) {
    std::fprintf(stderr, "convert_custom_catalogue: %s does not exist\n", argv[1]);
    return 1;
  }
  std::unique_ptr<TCustomConverter> converter;
  try {
    auto source = std::make_unique<LFileStream>(input);
    source->OpenDataFork(fsRdPerm);
    converter = std::make_unique<TCustomConverter>(source.release());
  } catch (LException const& e) {
    TCustomConverter::HandleCatchStatic(static_cast<short>(e.GetErrorCode()), TCustomConverter::GetLineReached());
    return 1;
  }
  LFile output{std::string(argv[2])};
  try {
    converter->DoConversion(&output);
  } catch (LException const& e) {
    converter->HandleCatch(static_cast<short>(e.GetErrorCode()));
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  auto written = std::make_unique<LFileStream>(output);
  written->OpenDataFork(fsRdPerm);
  const CustomHeader header(written.get());
  LStr255 name;
  header.GetName(name);
  std::printf("%.*s: %ld objects in %d strips of %d chunks (%d cap strips), %ld bytes, %.2f s\n", int(name.Length()),
              reinterpret_cast<char const*>(name.ConstTextPtr()), converter->GetDataLines(), int(header.fDecStrips),
              int(header.fRAChunks), int(header.fCapStrips), long(written->GetLength()), seconds);
  return 0;
}
