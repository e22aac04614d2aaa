#pragma once
// A plug-in host that wants every drawn object: installed for its lifetime, it keeps a copy
// of each draw-time record a layer hands over, with the record's text line when names are
// wanted.

#include <string>
#include <vector>

#include "layers/TDrawTimeFunctions.h"

namespace testsupport {

class RecordingDrawTimeFunctions : public TDrawTimeFunctions {
 public:
  struct Entry {
    PDrawTimeObject record;
    std::string text;
  };

  explicit RecordingDrawTimeFunctions(bool wantNames) : fWantNames(wantNames) {
    fPrevious = sInstalled;
    sInstalled = this;
  }
  ~RecordingDrawTimeFunctions() override { sInstalled = fPrevious; }

  bool HasActiveDrawTimeFunctions() const override { return true; }
  bool NamesWanted() const override { return fWantNames; }
  void InitializeDrawTimeObject(PDrawTimeObject& object) override {
    object = PDrawTimeObject{};
    object.z = 1.0;
    object.magnitude = 999;
    fName[0] = 0;
    object.name = fWantNames ? fName : nullptr;
  }
  bool DoDrawTimeFunctions(TScene* scene, PDrawTimeObject* object, bool) override {
    object->scene = static_cast<CVRef>(scene != nullptr);
    Entry entry{*object, {}};
    entry.record.name = nullptr;
    if (object->name != nullptr) entry.text.assign(reinterpret_cast<char const*>(object->name + 1), object->name[0]);
    fEntries.push_back(entry);
    return false;
  }

  // The first record with this layer and index, or null.
  Entry const* Find(SInt32 layerID, int32_t index) const {
    for (Entry const& e : fEntries)
      if (e.record.layerID == layerID && e.record.index == index) return &e;
    return nullptr;
  }

  std::vector<Entry> fEntries;

 private:
  bool fWantNames;
  TDrawTimeFunctions* fPrevious = nullptr;
  unsigned char fName[256] = {};
};

// The fields of a record's text line, split at `separator`.
inline std::vector<std::string> SplitInfoLine(std::string const& line, std::string const& separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at; !separator.empty() && (at = line.find(separator, start)) != std::string::npos;
       start = at + separator.size())
    fields.push_back(line.substr(start, at - start));
  if (start < line.size()) fields.push_back(line.substr(start));
  return fields;
}

}  // namespace testsupport
