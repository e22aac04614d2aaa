#pragma once
// TBoundedLog: keeps one of the program's log files ("OpenGLInit.log", "Shader.log") from
// growing without end. A log takes lines while it holds less than its bound (1 MB); the
// line that would take it past the bound is replaced by one saying the log was cut, and
// every later line is dropped until the log is emptied, so that a fault logged on every
// frame cannot fill the disk.

#include <cstdio>
#include <string>
#include <string_view>

class TBoundedLog {
 public:
  static constexpr long kMaxBytes = 1024 * 1024;

  explicit TBoundedLog(long maxBytes = kMaxBytes) : fMaxBytes(maxBytes) {}

  // Appends text at the end of file (the log at path, open for writing) when it fits;
  // answers whether it was written. Text for a log this object has cut is dropped until
  // Reset or until it is given another path.
  bool Append(std::FILE* file, const std::string& path, std::string_view text);
  // The log was emptied or removed: it takes lines again.
  void Reset() { fCutPath.clear(); }

  // The line written in place of the first one that does not fit.
  std::string CutLine() const;

 private:
  long fMaxBytes;
  std::string fCutPath;  // the log this object cut; empty while none
};
