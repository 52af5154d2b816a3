# cmake -DPROGRAM=<file> -DFORBIDDEN=<regex> -P needed_libraries.cmake
# Fails when the program needs a shared library whose name matches FORBIDDEN: a test program
# that links Bullet or a device library it does not test has picked up a fixture or a library
# too many.
find_program(OBJDUMP objdump REQUIRED)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${dump}")
set(found)
foreach(line ${needed})
  string(REGEX REPLACE "NEEDED +" "" library "${line}")
  if(library MATCHES "${FORBIDDEN}")
    list(APPEND found ${library})
  endif()
endforeach()
if(found)
  list(JOIN found ", " found)
  message(FATAL_ERROR "${PROGRAM} needs ${found}, which it does not test")
endif()
message(STATUS "${PROGRAM}: none of ${FORBIDDEN}")
