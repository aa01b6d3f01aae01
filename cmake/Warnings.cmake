# kelmira_warnings: an interface target that every project target links, so that the
# warning flags are set per target and spelt for the compiler at hand. MSVC also
# needs to be told that the sources are UTF-8.
add_library(kelmira_warnings INTERFACE)
target_compile_options(kelmira_warnings INTERFACE
  "$<$<CXX_COMPILER_ID:MSVC>:/W4;/utf-8>"
  "$<$<NOT:$<CXX_COMPILER_ID:MSVC>>:-Wall;-Wextra;-Wpedantic>")
