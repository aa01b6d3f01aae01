# The LICENSE at the top of the source is resources/LICENSE.in as the build configures it with
# the default copyright holder and year, which this reads from the top CMakeLists.txt.
#   cmake -D SOURCE_DIR=<source> -D OUTPUT=<file to write> -P license_test.cmake
file(STRINGS ${SOURCE_DIR}/CMakeLists.txt settings REGEX "^set\\(KELMIRA_COPYRIGHT_(HOLDER|YEAR) ")
foreach(setting IN LISTS settings)
  if(setting MATCHES "^set\\((KELMIRA_COPYRIGHT_[A-Z]+) \"([^\"]+)\" CACHE ")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT DEFINED KELMIRA_COPYRIGHT_HOLDER OR NOT DEFINED KELMIRA_COPYRIGHT_YEAR)
  message(FATAL_ERROR "CMakeLists.txt sets no default KELMIRA_COPYRIGHT_HOLDER and YEAR")
endif()

configure_file(${SOURCE_DIR}/resources/LICENSE.in ${OUTPUT} @ONLY)
file(READ ${OUTPUT} expected)
file(READ ${SOURCE_DIR}/LICENSE committed)
if(NOT committed STREQUAL expected)
  execute_process(COMMAND diff -u ${SOURCE_DIR}/LICENSE ${OUTPUT})
  message(FATAL_ERROR "LICENSE differs, as above, from resources/LICENSE.in with the default "
                      "holder '${KELMIRA_COPYRIGHT_HOLDER}' and year ${KELMIRA_COPYRIGHT_YEAR}")
endif()
