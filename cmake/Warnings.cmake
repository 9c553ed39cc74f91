# Every target of the project builds with these warnings, and every warning is an error.
if(MSVC)
  add_compile_options(/W4 /WX /permissive- /utf-8)
else()
  add_compile_options(
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wcast-align -Wconversion -Wimplicit-fallthrough -Wformat=2
    -Wdouble-promotion
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>
    $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>)
endif()
