# Compiles a one-line file that includes HEADER with the very command the
# build uses for the sources of src/LAYER (read from compile_commands.json),
# and checks that it compiles when EXPECT is "builds", or fails for want of
# the header when EXPECT is "fails".
#   cmake -DCOMMANDS=<compile_commands.json> -DLAYER=astro -DHEADER=screen/screen.h
#         -DEXPECT=fails -DWORK=<scratch dir> -P check_include.cmake
foreach(v COMMANDS LAYER HEADER EXPECT WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "check_include: ${v} is not set")
  endif()
endforeach()

file(READ ${COMMANDS} json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(command "")
foreach(i RANGE ${last})
  string(JSON file GET "${json}" ${i} file)
  if(file MATCHES "/src/${LAYER}/[^/]+\\.cpp$")
    string(JSON command GET "${json}" ${i} command)
    string(JSON directory GET "${json}" ${i} directory)
    break()
  endif()
endforeach()
if(command STREQUAL "")
  message(FATAL_ERROR "no compile command for a source of src/${LAYER}")
endif()

string(MAKE_C_IDENTIFIER "${LAYER}_${HEADER}" name)
set(probe ${WORK}/${name}.cpp)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${probe} "#include \"${HEADER}\"\n")
# The layer's own command, on the probe, with the object thrown away.
string(REGEX REPLACE " -o [^ ]+" " -o ${WORK}/${name}.o" command "${command}")
string(REGEX REPLACE " -c [^ ]+" " -c ${probe}" command "${command}")
execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY ${directory}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(EXPECT STREQUAL "builds")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "src/${LAYER} cannot include ${HEADER}:\n${output}")
  endif()
elseif(EXPECT STREQUAL "fails")
  if(result EQUAL 0)
    message(FATAL_ERROR "src/${LAYER} can include ${HEADER}, a header of a layer above it")
  endif()
  if(NOT output MATCHES "${HEADER}: No such file or directory")
    message(FATAL_ERROR "the include of ${HEADER} failed, but not for want of it:\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECT is builds or fails, not ${EXPECT}")
endif()
message(STATUS "src/${LAYER} -> ${HEADER}: ${EXPECT} as it should")
