# The POSIX system layer: files, devices and the process for every program of the build, and
# the terminal backend (ncursesw) of the shipped program.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)

set(RATKO_SYSTEM_SOURCES
  src/platform/posix/files.cpp src/platform/posix/output_files.cpp src/platform/posix/output_device.cpp
  src/platform/posix/children.cpp src/platform/posix/process.cpp)
set(RATKO_SEAL_SYSTEM_SOURCES tools/posix/seal_files.cpp)
set(RATKO_BACKEND_SOURCES src/platform/posix/terminal_backend.cpp src/platform/posix/terminal_keys.cpp)
set(RATKO_BACKEND_INCLUDES ${CURSES_INCLUDE_DIRS})
set(RATKO_BACKEND_LIBRARIES ${CURSES_LIBRARIES})
