#pragma once
// Where lessons live. The lessons folder is the data folder's relative path item 1, "/",
// item 2 of string list 10213; each lesson is a sub-folder holding its page (item 3, also
// the name of the folder's own index page and of the generated index in the edition's
// preferences folder); the index template is item 4. Items 6 and 7 mark the repeated part
// of the template, items 8 and 9 the placeholders of a lesson's folder and its name.
//
// A page's sky document is the file beside it named as the page followed by the documents'
// extension (string list 10063 item 3, ".corvantis" while that item is empty).

#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"

namespace LessonFolders {

constexpr SInt16 kStrings = 10213;
constexpr SInt16 kFolderItem = 1, kSubFolderItem = 2, kPageItem = 3, kTemplateItem = 4, kStartMarkerItem = 6,
                 kEndMarkerItem = 7, kFolderPlaceholderItem = 8, kNamePlaceholderItem = 9;

// The lessons folder (false when it cannot be formed); a folder set for tests stands first.
bool GetLessonFolder(LFile& outFolder);
// Tests put the lessons elsewhere; an empty file restores the data folder's.
void SetLessonFolderForTesting(const LFile& folder);
// The lessons folder's canonical path (symbolic links resolved); empty without one.
std::string CanonicalLessonFolder();
// Whether the path (UTF-8) lies inside the lessons folder once canonical (symbolic links
// resolved, "." and ".." folded); the folder itself does not count.
bool IsInsideLessonFolder(const std::string& path);
// The text of an item of string list 10213.
std::string Item(SInt16 item);
// The extension that marks a page's sky document and a lesson's sky-document links.
std::string SkyDocumentExtension();
// Whether the path names an HTML page, a picture, or a sky document (by its extension).
bool IsLessonPage(const std::string& path);
bool IsLessonPicture(const std::string& path);
bool IsSkyDocument(const std::string& path);

}  // namespace LessonFolders
