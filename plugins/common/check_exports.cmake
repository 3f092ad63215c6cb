# Checks that each plug-in exports exactly one name, ZyrInitPluginInternal, as objdump lists
# the export table of a PE file. Run by ctest:
#   cmake -DOBJDUMP=<objdump> -DMODULES=<a.zyr;b.zyr> -P check_exports.cmake
cmake_minimum_required(VERSION 3.25)

foreach(module IN LISTS MODULES)
  execute_process(COMMAND ${OBJDUMP} -p ${module}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${module} failed (${status})")
  endif()
  # The names follow the line "[Ordinal/Name Pointer] Table", one "[ n] Name" line each.
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[ *[0-9]+\\] [^\n]+\n)*)"
         table "${listing}")
  string(REGEX REPLACE "[ \t]+\\[ *[0-9]+\\] ([^\n]+)\n" "\\1;" entries "${CMAKE_MATCH_1}")
  list(REMOVE_ITEM entries "")
  if(NOT entries STREQUAL "ZyrInitPluginInternal")
    message(FATAL_ERROR "${module} exports \"${entries}\", not only ZyrInitPluginInternal")
  endif()
  message(STATUS "${module}: exports ZyrInitPluginInternal only")
endforeach()
