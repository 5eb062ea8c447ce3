# RATKO_DATA_FILES: the sample data files, by the names the program reads (the statement files
# of kBankFileName and the guidance texts of kGuidanceFile in src/text/bank_texts.h), so that the
# list is written once. Needs RATKO_ROOT.
set(RATKO_NAMES_HEADER ${RATKO_ROOT}/src/text/bank_texts.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RATKO_NAMES_HEADER})
file(STRINGS ${RATKO_NAMES_HEADER} RATKO_NAME_LINES
  REGEX "^inline constexpr TextPair (kBankFileName\\[2\\]|kGuidanceFile) = ")
set(RATKO_DATA_FILES)
foreach(line IN LISTS RATKO_NAME_LINES)
  string(REGEX MATCHALL "\"[^\"]+\"" names "${line}")
  foreach(name IN LISTS names)
    string(REPLACE "\"" "" name "${name}")
    list(APPEND RATKO_DATA_FILES ${name})
  endforeach()
endforeach()
list(LENGTH RATKO_DATA_FILES RATKO_DATA_FILE_COUNT)
if(NOT RATKO_DATA_FILE_COUNT EQUAL 6)
  message(FATAL_ERROR "${RATKO_NAMES_HEADER}: expected the four statement files and two guidance "
                      "texts on the lines of kBankFileName and kGuidanceFile, found: ${RATKO_DATA_FILES}")
endif()
