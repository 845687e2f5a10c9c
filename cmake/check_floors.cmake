# The house of floors: a file may include its own folder and the floors below it, never a
# floor above. Run as a build step, so an include that runs back up stops the build.
#   cmake -DSOURCE_DIR=... -P check_floors.cmake
set(floors console catalogue world ui persist hero story items creatures levelgen app)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" folder ${source})
  list(FIND floors ${folder} level)
  if(level EQUAL -1)
    continue()  # tools, tests and benchmarks may use any floor
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target ${header})
    list(FIND floors ${target} targetLevel)
    if(targetLevel GREATER level)
      string(APPEND faults "  ${source} includes ${header}: ${target} stands above ${folder}\n")
    endif()
    # The console's platform backends stand beside the game, not under it.
    if(header MATCHES "^console/backends/" AND NOT source MATCHES "^console/backends/" AND NOT folder STREQUAL "app")
      string(APPEND faults "  ${source} includes ${header}: only the top floor picks a backend\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes running back up the floors:\n${faults}")
endif()
