# The web page: ratko built with Emscripten as ratko.js + ratko.wasm, the sealed sample data of
# the native build packed into ratko.data (at /ratko, where the program finds its data), and the
# page's own files beside them. The script program for the scenario tests runs under Node on the
# real file system (ratko-script.js, built only when asked for).

set(RATKO_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The native build whose sealed sample data is packed")

# ratko-seal runs natively: the sealed data comes from the native build.
set_target_properties(ratko-seal PROPERTIES EXCLUDE_FROM_ALL TRUE)

set(RATKO_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(RATKO_PACKED)
set(RATKO_PACK_OPTIONS)
foreach(name ${RATKO_DATA_FILES})
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/${name})
    list(APPEND RATKO_PACKED ${RATKO_NATIVE_BUILD}/${name})
    list(APPEND RATKO_PACK_OPTIONS "SHELL:--preload-file ${RATKO_NATIVE_BUILD}/${name}@/ratko/${name}")
  endif()
endforeach()

# Waiting for a key or a pause gives the browser its tab back (Asyncify); the program ends as a
# process does, so that the page can tell the user.
target_link_options(ratko PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "SHELL:-sASYNCIFY_IMPORTS=['page_wait_for_key_event','host_store_file']" -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS']" ${RATKO_PACK_OPTIONS})
set_target_properties(ratko PROPERTIES SUFFIX .js LINK_DEPENDS "${RATKO_PACKED}")

set(RATKO_PAGE_FILES index.html page.js page.css storage.js loader.js typed_text.js reading_view.js reading_view.css
  manifest.webmanifest)
set(RATKO_PAGE_COPIES)
foreach(name ${RATKO_PAGE_FILES})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${RATKO_WEB_DIR}/${name} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${RATKO_WEB_DIR}/${name})
  list(APPEND RATKO_PAGE_COPIES ${CMAKE_BINARY_DIR}/${name})
endforeach()

# The icon, drawn by a script (node runs emcc's tools too).
find_program(RATKO_NODE NAMES node nodejs REQUIRED)
set(RATKO_ICONS icon.svg icon-192.png icon-512.png)
list(TRANSFORM RATKO_ICONS PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE RATKO_ICON_PATHS)
add_custom_command(OUTPUT ${RATKO_ICON_PATHS}
  COMMAND ${RATKO_NODE} ${RATKO_WEB_DIR}/draw_icon.js ${CMAKE_BINARY_DIR}
  DEPENDS ${RATKO_WEB_DIR}/draw_icon.js)

# The service worker lists every file of the page with the digest of its content.
set(RATKO_PROGRAM_FILES ratko.js ratko.wasm ratko.data)
list(TRANSFORM RATKO_PROGRAM_FILES PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE RATKO_PROGRAM_PATHS)
set(RATKO_CACHED ${RATKO_PAGE_FILES} ${RATKO_ICONS} ${RATKO_PROGRAM_FILES})
string(REPLACE ";" "," RATKO_CACHED_NAMES "${RATKO_CACHED}")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${RATKO_WEB_DIR}/service_worker.js -DOUTPUT=${CMAKE_BINARY_DIR}/service_worker.js
    -DDIR=${CMAKE_BINARY_DIR} -DFILES=${RATKO_CACHED_NAMES} -P ${RATKO_WEB_DIR}/service_worker.cmake
  DEPENDS ${RATKO_WEB_DIR}/service_worker.js ${RATKO_WEB_DIR}/service_worker.cmake ${RATKO_PAGE_COPIES}
    ${RATKO_ICON_PATHS} ${RATKO_PROGRAM_PATHS})
add_custom_target(web-page ALL DEPENDS ${RATKO_PAGE_COPIES} ${RATKO_ICON_PATHS} ${CMAKE_BINARY_DIR}/service_worker.js)
add_dependencies(web-page ratko)

# The script program under Node: the real file system, the environment of the process, one file.
set_target_properties(ratko-script PROPERTIES SUFFIX .js EXCLUDE_FROM_ALL TRUE
  LINK_DEPENDS ${RATKO_WEB_DIR}/node_host.js)
target_link_options(ratko-script PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1
  -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 "SHELL:--pre-js ${RATKO_WEB_DIR}/node_host.js")
