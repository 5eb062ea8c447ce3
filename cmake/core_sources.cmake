# RATKO_CORE_SOURCES: the program's core, the same in every build of it (the program, the script
# program, the tests, the fuzz targets): every source of the folders of src/ and the console model
# of src/platform/, but not the entry point, the script backend or the system folders below
# src/platform/, which each system's platform.cmake names. Needs RATKO_ROOT.
file(GLOB RATKO_CORE_SOURCES CONFIGURE_DEPENDS ${RATKO_ROOT}/src/*/*.cpp)
list(REMOVE_ITEM RATKO_CORE_SOURCES ${RATKO_ROOT}/src/app/main.cpp ${RATKO_ROOT}/src/platform/script_backend.cpp)
