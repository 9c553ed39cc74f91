/*
 * Keeps a pointer to the one installed platform, which the guard sets and clears; a second
 * installation or a lookup without one aborts.
 */
#include "platform/Platform.h"

#include <cstdlib>

namespace {
TPlatform* Installed = nullptr;
}

TPlatformInstallation::TPlatformInstallation(TPlatform& Platform) {
  if (Installed != nullptr)
    std::abort(); // one platform at a time
  Installed = &Platform;
}

TPlatformInstallation::~TPlatformInstallation() {
  Installed = nullptr;
}

TPlatform& ThePlatform() {
  if (Installed == nullptr)
    std::abort();
  return *Installed;
}
