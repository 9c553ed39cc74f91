#pragma once
// Fontconfig's start (its configuration and the list of fonts read, some milliseconds) on a
// thread of its own, while the program's own thread opens the window and unpacks the artwork;
// the fonts wait for it before their first use. Fontconfig is thread-safe, and nothing else runs
// on that thread: the program's logic stays on one.
// Implements: the start, and the wait (once). Leaves out: nothing; where no thread can be made,
// fontconfig starts at the first use as before.

#include <pthread.h>

class TFontconfigStart {
 public:
  TFontconfigStart();
  ~TFontconfigStart(); // waits, if nothing did
  TFontconfigStart(const TFontconfigStart&) = delete;
  TFontconfigStart& operator=(const TFontconfigStart&) = delete;

  // Before the program's thread asks fontconfig anything: the start has ended then.
  void Wait();

 private:
  pthread_t FThread{};
  bool FRunning = false;
};
