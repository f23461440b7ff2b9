# The warning flags of our own code, as one interface target that each of our targets links PRIVATE.
# Third-party code is left alone. Errors only on request: a newer compiler's new warning must never
# break a user's build, while developers and the test command turn XIAOMIAN_WERROR on.
option(XIAOMIAN_WERROR "Treat compiler warnings in our own code as errors" OFF)

add_library(xiaomian_warnings INTERFACE)
# C and C++ only: windres, which builds the Windows resources, takes no such flags.
set(_xiaomian_warning_flags -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 at -O3 reports -Wrestrict inside libstdc++'s own std::string code, a known false positive of
# that release about code that is not ours, so it is off for that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND _xiaomian_warning_flags -Wno-restrict)
endif()
if(XIAOMIAN_WERROR)
  list(APPEND _xiaomian_warning_flags -Werror)
endif()
target_compile_options(xiaomian_warnings INTERFACE
  "$<$<COMPILE_LANGUAGE:C,CXX>:${_xiaomian_warning_flags}>")
