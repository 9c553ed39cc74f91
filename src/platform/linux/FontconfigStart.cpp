/*
 * Runs FcInit on a second thread, started by the constructor and joined by Wait or the destructor.
 */
#include "platform/linux/FontconfigStart.h"

#include <fontconfig/fontconfig.h>

namespace {

void* Start(void*) {
  FcInit();
  return nullptr;
}

} // namespace

TFontconfigStart::TFontconfigStart()
    : FRunning(pthread_create(&FThread, nullptr, Start, nullptr) == 0) {}

TFontconfigStart::~TFontconfigStart() {
  Wait();
}

void TFontconfigStart::Wait() {
  if (FRunning)
    pthread_join(FThread, nullptr);
  // A thread may be joined only once; with the flag cleared, a later Wait returns at once.
  FRunning = false;
}
