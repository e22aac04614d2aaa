#pragma once
// THelpHTMLView ('HLwv'): the page view of the help window. It shows the program's own help
// pages, the HTML pages and pictures of the data folder's help folder, and nothing else: a
// link to another local file is refused, a clicked web or mail address (http, https,
// mailto) goes to the user's browser, other schemes are refused. Help pages carry no sky
// commands and open no sky documents.

#include <string>

#include "presentation/lessons/THTMLView.h"

class THelpHTMLView : public THTMLView {
 public:
  static constexpr OSType class_ID = 'HLwv';

  explicit THelpHTMLView(LStream* stream);
  ~THelpHTMLView() override;

  static void RegisterClass();

  // The help folder of the data folder (canonical path); empty without one.
  static std::string HelpFolder();
  // Whether the path (UTF-8) is a help page or picture inside the help folder.
  static bool IsHelpFile(const std::string& path);

  bool ShouldHTMLViewDisplayURL(const std::string& address, HTMLViewEngine::Navigation kind) override;
};
