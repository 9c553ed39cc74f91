#pragma once
// The toolkit's error classes. `Exception` is the general one; every error that the toolkit
// raises derives from it, and its message is what the standard error report shows.

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
};

// The window system has run out of something the program asked for, such as a timer.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// A registry value could not be read or written as asked.
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// A text is not the number it should be.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
