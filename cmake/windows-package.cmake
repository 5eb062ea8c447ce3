# The Windows build's own pieces: its unit tests (run under wine by the tests of the POSIX build)
# and the zip to ship, ratko-<version>-win64.zip: ratko.exe, ratko-seal.exe, the sealed sample
# data, the README beginning with the use on Windows, the manual pages as text (that of ratko in
# its Windows form) and the licence (CR LF line ends, as Windows editors expect).

file(STRINGS ${CMAKE_SOURCE_DIR}/src/state/program_state.h RATKO_VERSION_LINE REGEX "kProgramVersion = ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" RATKO_VERSION "${RATKO_VERSION_LINE}")
set(RATKO_ZIP_NAME ratko-${RATKO_VERSION}-win64)
set(RATKO_ZIP_DIR ${CMAKE_BINARY_DIR}/${RATKO_ZIP_NAME})

find_program(RATKO_GROFF groff REQUIRED)
find_program(RATKO_ZIP zip REQUIRED)
set(RATKO_ZIP_TEXTS)
# The manual pages as text; ratko.1 renders as the manual of ratko.exe with the register windows.
foreach(page ratko ratko-seal)
  add_custom_command(OUTPUT ${RATKO_ZIP_DIR}/${page}.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RATKO_ZIP_DIR}
    COMMAND ${RATKO_GROFF} -man -Tutf8 -P-cbou -rwindows=1 ${CMAKE_SOURCE_DIR}/man/${page}.1 > ${RATKO_ZIP_DIR}/${page}.man
    COMMAND ${CMAKE_COMMAND} -DIN=${RATKO_ZIP_DIR}/${page}.man -DOUT=${RATKO_ZIP_DIR}/${page}.txt
            -P ${CMAKE_SOURCE_DIR}/cmake/crlf.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -f ${RATKO_ZIP_DIR}/${page}.man
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.1 ${CMAKE_SOURCE_DIR}/cmake/crlf.cmake
    COMMENT "Manual page ${page} as text")
  list(APPEND RATKO_ZIP_TEXTS ${RATKO_ZIP_DIR}/${page}.txt)
endforeach()
add_custom_command(OUTPUT ${RATKO_ZIP_DIR}/README.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RATKO_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/README.md -DOUT=${RATKO_ZIP_DIR}/README.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/windows-readme.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/windows-readme.cmake)
add_custom_command(OUTPUT ${RATKO_ZIP_DIR}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RATKO_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=${RATKO_ZIP_DIR}/LICENSE.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/crlf.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/cmake/crlf.cmake)
list(APPEND RATKO_ZIP_TEXTS ${RATKO_ZIP_DIR}/README.txt ${RATKO_ZIP_DIR}/LICENSE.txt)
# The programs without their debugging symbols; the copies made before are removed first, since
# the program makes data files read-only.
set(RATKO_ZIP_COPIES ratko.exe ratko-seal.exe ${RATKO_DATA_FILES})
list(TRANSFORM RATKO_ZIP_COPIES PREPEND ${RATKO_ZIP_DIR}/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${RATKO_ZIP_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${RATKO_ZIP_COPIES} ${CMAKE_BINARY_DIR}/${RATKO_ZIP_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:ratko> $<TARGET_FILE:ratko-seal> ${RATKO_SEALED_DATA} ${RATKO_ZIP_DIR}
  COMMAND ${CMAKE_STRIP} ${RATKO_ZIP_DIR}/ratko.exe ${RATKO_ZIP_DIR}/ratko-seal.exe
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR} ${RATKO_ZIP} -q -X -r ${RATKO_ZIP_NAME}.zip ${RATKO_ZIP_NAME}
  DEPENDS ratko ratko-seal sealed-data ${RATKO_ZIP_TEXTS}
  COMMENT "Packing ${RATKO_ZIP_NAME}.zip")
add_custom_target(win64-zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${RATKO_ZIP_NAME}.zip)

# GoogleTest from the sources Debian's googletest package keeps, built with the cross compiler.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(tests/windows)
else()
  message(STATUS "GoogleTest sources not found: the Windows unit tests are not built")
endif()
