// What the leak checker of the sanitizer build lets pass in these tests: fontconfig leaves a
// little of its configuration unreachable once it has read it, once per process. Matching that
// needs the whole stack at each allocation, since fontconfig keeps no frame pointers.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:FcInitLoadConfigAndFonts\n";
}

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
