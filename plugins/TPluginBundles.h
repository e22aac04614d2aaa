#pragma once
// The bundles of the plug-ins folder and the user's trust in them. A bundle is a folder
// holding "Info.txt" (type BNDL, creator xPLG and the name of its shared library, one
// "key: value" a line) and that library. Nothing is loaded from a plug-ins folder or bundle
// that other users can write to, or through a symbolic link that leads out of the folder;
// a bundle's library is loaded only once the user approved it, and the approval (its path
// and the SHA-256 of its library) is kept in the preferences, so a changed library is asked
// about again. Each bundle refused says why in one line of the log (standard error).

#include <functional>
#include <string>
#include <vector>

class TValueList;

struct TPluginBundle {
  std::string name;     // the bundle folder's name
  std::string library;  // the shared library's full path, inside the plug-ins folder
  std::string sha256;   // of the library, 64 lower-case hex digits
};

namespace plugin_bundles {

// The SHA-256 of a file's bytes as hex; empty when it cannot be read.
std::string Sha256OfFile(const std::string& path);
std::string Sha256(const void* bytes, std::size_t length);

// The bundles directly in the folder, in name order, each checked as above; none when the
// folder is missing or others can write to it.
std::vector<TPluginBundle> FindBundles(const std::string& folder);

// Asks the user whether to load a bundle (changed: it was approved with another library
// before); true loads it.
using Approver = std::function<bool(const TPluginBundle& bundle, bool changed)>;

// True when the preferences hold the approval of this library; else asks, and keeps the
// answer yes in the preferences. Without preferences nothing is approved.
bool IsApproved(TValueList* preferences, const TPluginBundle& bundle, const Approver& ask);

// The approvals the preferences keep (one line a bundle: SHA-256, tab, library path).
std::string ReadApprovals(const TValueList* preferences);
void WriteApprovals(TValueList* preferences, const std::string& approvals);

// Loads an approved bundle's library: the library handle (dlopen) and its DoOperation, or
// false (and one line of the log) when it does not load or has no entry.
bool LoadBundle(const TPluginBundle& bundle, void*& library, void*& entry);

}  // namespace plugin_bundles
