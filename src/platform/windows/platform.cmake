# The Windows system layer: files and devices through the W functions, the spooler and the
# process for every program of the build, and the console backend of ratko.exe. The programs
# are linked statically: nothing to ship beside them.
set(RATKO_SYSTEM_SOURCES
  src/platform/windows/files.cpp src/platform/windows/held_ends.cpp src/platform/windows/output_device.cpp
  src/platform/windows/printer.cpp src/platform/windows/process.cpp src/platform/windows/user_data.cpp
  src/platform/windows/wide_names.cpp)
set(RATKO_SEAL_SYSTEM_SOURCES tools/windows/seal_files.cpp)
set(RATKO_BACKEND_SOURCES src/platform/windows/console_backend.cpp src/platform/windows/console_keys.cpp)
set(RATKO_BACKEND_INCLUDES)
set(RATKO_BACKEND_LIBRARIES)
set(RATKO_SYSTEM_LIBRARIES user32 gdi32 winspool shell32)
add_link_options(-static)
# C99 printf formats (%zu, %lld) in the C library as on POSIX. The compiler still checks format
# strings against Microsoft's library here; the POSIX build checks the same strings.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
add_compile_options(-Wno-format)

# Programs of the build run on the build machine under wine (sealing the sample data, the
# tests), in a wine prefix of the build directory.
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
