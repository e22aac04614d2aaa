#pragma once
// A reader for the small JSON shapes the data builders read from their source packages:
// flat objects whose values are strings or scalars (a number, true, false or null, kept as
// its text), gathered in a top-level array or as the members of a top-level object. Objects
// and arrays nested inside a flat object are skipped. Malformed text throws
// std::runtime_error naming the byte where reading stopped.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

class JsonReader {
 public:
  using Object = std::map<std::string, std::string>;

  explicit JsonReader(const std::string& text) : fText(text) {}

  // Each object of a top-level array, in order.
  void ForEachArrayObject(const std::function<void(const Object&)>& visit);
  // Each member of a top-level object whose value is an object, with its key; members of
  // other kinds are skipped.
  void ForEachMemberObject(const std::function<void(const std::string& key, const Object&)>& visit);

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  char Peek();
  void Expect(char c);
  std::string String();
  Object FlatObject();
  void Skip();

  const std::string& fText;
  std::size_t fAt = 0;
};
