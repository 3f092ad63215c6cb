# Checks that the plug-in side starts without the window libraries: no module imports
# user32.dll, gdi32.dll or winmm.dll (the library binds user32 and gdi32 at their first call,
# the base library loads winmm at the first sound), and `lumbra /plugins` loads both plug-ins
# without loading either window library, nor the shell with the default profile. Run by ctest:
#   cmake -DOBJDUMP=<objdump> -DMODULES=<a.dll;b.zyr> -DWINE_RUN=<scripts/wine-run>
#         -DLUMBRA=<lumbra.exe> -DPROFILE=<Windows path of a scratch .ini>
#         -P check_system_imports.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
foreach(module IN LISTS MODULES)
  execute_process(COMMAND ${OBJDUMP} -p ${module} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${module} failed (${status})")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${listing}")
  string(TOLOWER "${imports}" imports)
  foreach(window_library user32.dll gdi32.dll winmm.dll)
    if("dll name: ${window_library}" IN_LIST imports)
      list(APPEND failures "${module} imports ${window_library}")
    endif()
  endforeach()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env WINEDEBUG=+loaddll
          ${WINE_RUN} ${LUMBRA} /plugins /profile ${PROFILE}
  OUTPUT_VARIABLE output ERROR_VARIABLE trace RESULT_VARIABLE status)
string(TOLOWER "${trace}" trace)
if(NOT status EQUAL 0)
  list(APPEND failures "lumbra /plugins ended with ${status}:\n${output}")
endif()
foreach(plugin toneboard.zyr hueboard.zyr)
  if(NOT trace MATCHES "loaded [^\n]*\\\\${plugin}\"")
    list(APPEND failures "lumbra /plugins did not load ${plugin}")
  endif()
endforeach()
foreach(window_library user32.dll gdi32.dll winmm.dll)
  if(trace MATCHES "loaded [^\n]*\\\\${window_library}\"")
    list(APPEND failures "lumbra /plugins loaded ${window_library}")
  endif()
endforeach()

# With the default profile, whose folder comes from the registry, neither the shell nor a
# window library loads.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env WINEDEBUG=+loaddll ${WINE_RUN} ${LUMBRA} /plugins
  OUTPUT_VARIABLE output ERROR_VARIABLE trace RESULT_VARIABLE status)
string(TOLOWER "${trace}" trace)
if(NOT status EQUAL 0)
  list(APPEND failures "lumbra /plugins with the default profile ended with ${status}:\n${output}")
endif()
if(NOT trace MATCHES "loaded [^\n]*\\\\lumbra.exe\"")
  list(APPEND failures "lumbra /plugins with the default profile: no load of lumbra.exe traced")
endif()
foreach(library shell32.dll user32.dll gdi32.dll)
  if(trace MATCHES "loaded [^\n]*\\\\${library}\"")
    list(APPEND failures "lumbra /plugins with the default profile loaded ${library}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "no window library imported; lumbra /plugins loads both plug-ins without one")
