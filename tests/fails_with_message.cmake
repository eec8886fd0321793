# cmake [-D EXPECTED=<regex>] -P fails_with_message.cmake -- <command>...
#
# Passes if the command exits with a failing status, rather than by a signal, and writes to stderr
# something that matches EXPECTED: by default, anything at all. No argument may hold a semicolon,
# which would split it in two.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED EXPECTED)
  set(EXPECTED .)
endif()

set(command)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()

# A signal gives its name instead of a number.
execute_process(COMMAND ${command} RESULT_VARIABLE status ERROR_VARIABLE complaint)
if(NOT status MATCHES "^[1-9][0-9]*$" OR NOT complaint MATCHES "${EXPECTED}")
  list(JOIN command " " shown)
  message(FATAL_ERROR "${shown}\nended with '${status}', and wrote to stderr: '${complaint}'")
endif()
