# Checks that the program does not load FFmpeg's libraries at its start: they, and the
# dozens of codec libraries they need, are loaded when the first movie opens
# (platform/FFmpegLibraries.h). Fails when the executable names one of them as needed.
#   PROGRAM  the executable
#   READELF  the readelf program
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "readelf found no needed libraries in ${PROGRAM}: the check cannot tell")
endif()
foreach(line IN LISTS needed)
  if(line MATCHES "\\[(libav(format|codec|util|device|filter)|libsw(scale|resample))\\.so")
    message(FATAL_ERROR "the program loads ${CMAKE_MATCH_1} at its start: ${line}")
  endif()
endforeach()
