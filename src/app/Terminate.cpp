// What ends the process when an exception escapes everything (the toolkit has already reported
// any that a handler raised). Defining the runtime's default terminate handler here keeps the
// library's own out of the program: that one writes the exception's type to a console that a
// windowed program does not have, and brings a name demangler and printf with it. It too ends
// with abort.

#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
} // namespace __gnu_cxx
