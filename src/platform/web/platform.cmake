# The web system layer (Emscripten): the POSIX file services on the page's file system, output
# destinations through the page (downloads, the print dialogue), and the web backend of the page.
set(RATKO_SYSTEM_SOURCES src/platform/posix/files.cpp src/platform/posix/output_files.cpp
  src/platform/web/output_device.cpp src/platform/posix/process.cpp
  src/platform/posix/user_data.cpp)
set(RATKO_BACKEND_SOURCES src/platform/web/web_backend.cpp src/platform/web/web_keys.cpp
  src/platform/web/moment_json.cpp)
set(RATKO_BACKEND_INCLUDES)
set(RATKO_BACKEND_LIBRARIES)
set(RATKO_SYSTEM_LIBRARIES)
set(RATKO_SEAL_SYSTEM_SOURCES tools/posix/seal_files.cpp)
