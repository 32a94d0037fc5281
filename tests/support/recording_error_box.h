#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/error_box.h"

// Stands in for the user's message box: keeps every text and runs an optional reaction, as if
// the user acted while the box was open.
class RecordingErrorBox final : public platform::ErrorBox {
 public:
  void ShowError(const std::string& text) override {
    texts.push_back(text);
    if (while_open) while_open(text);
  }
  std::vector<std::string> texts;
  std::function<void(const std::string&)> while_open;
};
