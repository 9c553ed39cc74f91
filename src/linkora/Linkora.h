/* The link library: opens web addresses for the program with the shell, in the user's web
   browser. Both functions return at once. */
#pragma once

#include <wchar.h>

#ifdef LINKORA_BUILDING
#define LINKORA_API __declspec(dllexport)
#else
#define LINKORA_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens `Address`, a zero-terminated web address from any caller, with the shell's open verb.
   An address without a scheme gets "https://"; characters that cannot stand in an address are
   percent-encoded. Not opened at all: a scheme other than http or https (so that no file or
   program is ever started through this function), a control or format character, a broken
   UTF-16 text, or an address longer than browsers take (2083 characters). */
LINKORA_API void __stdcall HyperLink(const wchar_t* Address);

/* Ends the library's part in what HyperLink opened; the browser keeps the page. */
LINKORA_API void __stdcall CloseHyperLink(void);

#ifdef __cplusplus
}
#endif
