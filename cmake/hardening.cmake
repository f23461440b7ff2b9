# Hardening of every executable, as Debian builds its own packages: stack protector, fortified libc
# calls in optimised builds, control-flow protection, full RELRO, PIE, and no executable stack. On
# Windows: ASLR and DEP, and the stack protector linked statically so the .exe imports only system DLLs.
# Sanitizer and fuzzer builds keep their own instrumentation and are left unhardened.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

if(XIAOMIAN_SANITIZE OR XIAOMIAN_SANITIZE_THREAD OR XIAOMIAN_FUZZ)
  return()
endif()

add_compile_options(-fstack-protector-strong)

if(WIN32)
  # libssp comes in through the link's -static, never as libssp-0.dll.
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat)
  return()
endif()

# Fortification needs the optimiser; a Debug build would only warn about it.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")

check_cxx_compiler_flag(-fcf-protection XIAOMIAN_HAS_CF_PROTECTION)
if(XIAOMIAN_HAS_CF_PROTECTION)
  add_compile_options(-fcf-protection)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
