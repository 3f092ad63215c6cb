# zor_runtime_dlls(target [dll_target...]): before each build of target, copies the C++ runtime
# DLLs that the cross compiler's programs need (libstdc++, libgcc, winpthread; without their
# debugging sections, see below) and the files of the given DLL targets into target's
# directory whenever one of them changed, so that it runs there under Wine. For the plug-in
# side, whose modules share one runtime.
set(ZOR_RUNTIME_DLLS "")
foreach(runtime_dll libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
    OUTPUT_VARIABLE runtime_path
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
    message(FATAL_ERROR "The compiler ${CMAKE_CXX_COMPILER} does not know ${runtime_dll}")
  endif()
  get_filename_component(runtime_path "${runtime_path}" REALPATH)
  # The toolchain's copies carry their debugging sections (libstdc++ 20 MB of its 21 MB), which
  # the loader reads at every start, and place their sections at 512-byte steps, which Wine
  # cannot map but must read. The build's copies are the same code without the debugging
  # sections and with each section on a page of the file, as the modules of the build are
  # (zorframe's link options).
  set(stripped_path ${CMAKE_BINARY_DIR}/runtime_dlls/${runtime_dll})
  if(NOT EXISTS "${stripped_path}" OR "${runtime_path}" IS_NEWER_THAN "${stripped_path}")
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/runtime_dlls)
    execute_process(
      COMMAND ${CMAKE_OBJCOPY} --strip-debug --file-alignment 4096 ${runtime_path}
              ${stripped_path}
      RESULT_VARIABLE strip_status)
    if(NOT strip_status EQUAL 0)
      message(FATAL_ERROR "${CMAKE_OBJCOPY} cannot copy ${runtime_path}")
    endif()
  endif()
  list(APPEND ZOR_RUNTIME_DLLS "${stripped_path}")
endforeach()
set(ZOR_RUNTIME_DLLS "${ZOR_RUNTIME_DLLS}" CACHE INTERNAL "C++ runtime DLLs of the cross compiler")

function(zor_runtime_dlls target)
  set(files ${ZOR_RUNTIME_DLLS})
  foreach(dll_target IN LISTS ARGN)
    list(APPEND files "$<TARGET_FILE:${dll_target}>")
  endforeach()
  set(copy ${target}_runtime_dlls)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${copy}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} "$<TARGET_FILE_DIR:${target}>"
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    VERBATIM)
  add_custom_target(${copy} DEPENDS ${stamp})
  foreach(dll_target IN LISTS ARGN)
    add_dependencies(${copy} ${dll_target})
  endforeach()
  add_dependencies(${target} ${copy})
  # Two copies of the same file into one folder at once collide: the copies of a directory
  # run one after another.
  get_property(previous DIRECTORY PROPERTY ZOR_LAST_RUNTIME_COPY)
  if(previous)
    add_dependencies(${copy} ${previous})
  endif()
  set_property(DIRECTORY PROPERTY ZOR_LAST_RUNTIME_COPY ${copy})
endfunction()
