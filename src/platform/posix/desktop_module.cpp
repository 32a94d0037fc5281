#include "platform/desktop_module.h"

#include <dlfcn.h>

#include "platform/executable_dir.h"

namespace platform {

std::unique_ptr<Platform> OpenDesktopModule(const std::string& name, std::string* failure) {
  const std::string path = ExecutableDir() + "/desktops/tellumbra-" + name + ".so";
  // Never closed: the desktop it opens, and the libraries it loaded, last as long as the
  // program does. Its libraries join the program's global scope, as libraries the program
  // linked would: a library preloaded to stand in front of one (a tool that counts frames at
  // glXSwapBuffers) finds it there. The module itself exports nothing but its entry.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!module) {
    const char* why = dlerror();
    if (failure) *failure = "cannot load the " + name + " desktop's module: " + (why ? why : path);
    return nullptr;
  }
  auto entry = reinterpret_cast<DesktopModuleEntry>(dlsym(module, kDesktopModuleEntry));
  if (!entry) {
    if (failure) *failure = "the " + name + " desktop's module " + path + " has no " + kDesktopModuleEntry;
    return nullptr;
  }
  return std::unique_ptr<Platform>(entry(failure));
}

}  // namespace platform
