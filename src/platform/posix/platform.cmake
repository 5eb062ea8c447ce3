# The POSIX system layer: files, devices and the process for every program of the build, and
# the terminal backend (ncursesw) of the shipped program. Paths from RATKO_ROOT, so that the fuzz
# build takes the same list.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)

set(RATKO_SYSTEM_SOURCES ${RATKO_ROOT}/src/platform/posix/files.cpp ${RATKO_ROOT}/src/platform/posix/output_files.cpp
  ${RATKO_ROOT}/src/platform/posix/output_device.cpp ${RATKO_ROOT}/src/platform/posix/children.cpp
  ${RATKO_ROOT}/src/platform/posix/process.cpp
  ${RATKO_ROOT}/src/platform/posix/user_data.cpp)
set(RATKO_SEAL_SYSTEM_SOURCES ${RATKO_ROOT}/tools/posix/seal_files.cpp)
set(RATKO_BACKEND_SOURCES ${RATKO_ROOT}/src/platform/posix/terminal_backend.cpp
  ${RATKO_ROOT}/src/platform/posix/terminal_keys.cpp)
set(RATKO_BACKEND_INCLUDES ${CURSES_INCLUDE_DIRS})
set(RATKO_BACKEND_LIBRARIES ${CURSES_LIBRARIES})
