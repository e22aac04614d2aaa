#pragma once
// The log benchmarks' settings live one at a time: each makes its own folders, enclosure
// database and entries, and the built-in enclosures plug-in is one per program, so a setting
// of one benchmark file is torn down before another file's is made.

#include <memory>

namespace logbench {

struct Setting {
  virtual ~Setting() = default;
};

inline std::unique_ptr<Setting>& Slot() {
  static std::unique_ptr<Setting> current;
  return current;
}

// The setting of type T, made on first use after the one in place is torn down.
template <typename T>
T& Current() {
  std::unique_ptr<Setting>& current = Slot();
  if (auto* same = dynamic_cast<T*>(current.get())) return *same;
  current.reset();
  current = std::make_unique<T>();
  return static_cast<T&>(*current);
}

}  // namespace logbench
