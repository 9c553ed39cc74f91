/* A small Windows helper of the end-to-end tests: hands texts to the link library as any caller
   may, to see what reaches the shell.
     hyperlink DLL TEXT...     loads DLL and calls its HyperLink with each TEXT in turn
   Exit code 0 when every call was made, 1 when the library or its function is missing, 2 on a
   usage error. */

#include <windows.h>

typedef void(__stdcall* THyperLink)(const wchar_t* Address);

int wmain(int argc, wchar_t** argv) {
  if (argc < 3)
    return 2;
  HMODULE library = LoadLibraryW(argv[1]);
  if (library == NULL)
    return 1;
  THyperLink hyperLink = (THyperLink)(void (*)(void))GetProcAddress(library, "HyperLink");
  if (hyperLink == NULL)
    return 1;
  for (int at = 2; at < argc; ++at)
    hyperLink(argv[at]);
  return 0;
}
