# Fails when a source of the command line includes a header of the window's (ui/): the
# command line answers without Qt Gui or Widgets, and its words come from where both can
# use them (race/race_words.h, core/). Run with -DDIR=<app's folder> -DSOURCES=<a|b|...>.
string(REPLACE "|" ";" sources "${SOURCES}")
foreach(source IN LISTS sources)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${DIR} OUTPUT_VARIABLE path)
  file(STRINGS ${path} includes REGEX "^#include \"ui/")
  if(includes)
    message(FATAL_ERROR "${source} includes a window header: ${includes}")
  endif()
endforeach()
