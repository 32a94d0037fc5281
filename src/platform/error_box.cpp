#include "platform/error_box.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void EchoToStderr(const std::string& text) {
  std::fprintf(stderr, "tellumbra: %s\n", text.c_str());
  std::fflush(stderr);
}

void TellWhyNoOpenGl(const std::string& call, long error) {
  std::string text = call + " failed for the view";
  if (error) text += " (error " + std::to_string(error) + ")";
  EchoToStderr(text + ": this desktop offers no OpenGL; is there a display?");
}

void ConnectionLost(const std::string& server, const std::string& why) {
  EchoToStderr("lost the connection to the " + server + (why.empty() ? "" : ": " + why));
  std::_Exit(1);
}

}  // namespace platform
