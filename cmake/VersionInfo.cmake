# Every console program gets its version block from this one rule. On Windows it is a real
# version resource (language 0407, Unicode strings) compiled by windres; elsewhere the same
# entries sit in a named ELF section ".zor_version": `readelf -p .zor_version PROGRAM`.
set(ZOR_FILE_VERSION "0, 7, 1, 0")
set(ZOR_FILE_VERSION_COMMAS "0,7,1,0")
if(WIN32)
  set(ZOR_VERSION_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/version_info.rc.in")
  set(ZOR_VERSION_SUFFIX "rc")
else()
  set(ZOR_VERSION_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/version_info.cpp.in")
  set(ZOR_VERSION_SUFFIX "cpp")
endif()

function(zor_version_info target description)
  set(ZOR_DESCRIPTION "${description}")
  set(ZOR_ORIGINAL_FILENAME "${target}.exe")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.${ZOR_VERSION_SUFFIX}")
  configure_file("${ZOR_VERSION_TEMPLATE}" "${generated}" @ONLY)
  target_sources(${target} PRIVATE "${generated}")
endfunction()

# A console program of the toolchain: its version block and, outside sanitizer and fuzzer
# builds, static linking, so that a run maps no shared libraries (on Windows: needs no
# runtime DLL beside it): it starts faster and its memory is the sound's and little more.
function(zor_console_program target description)
  zor_version_info(${target} "${description}")
  if(ZOR_STATIC_PROGRAMS AND NOT ZOR_SANITIZE AND NOT ZOR_FUZZ)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
