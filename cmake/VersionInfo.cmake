# Embeds a program's version information in a named ELF section ".zor_version",
# the form a version resource takes on this platform: `readelf -p .zor_version PROGRAM`
# lists its entries. Every console program gets its block from this one rule.
set(ZOR_FILE_VERSION "0, 7, 1, 0")
set(ZOR_VERSION_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/version_info.cpp.in")

function(zor_version_info target description)
  set(ZOR_DESCRIPTION "${description}")
  set(ZOR_ORIGINAL_FILENAME "${target}.exe")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.cpp")
  configure_file("${ZOR_VERSION_TEMPLATE}" "${generated}" @ONLY)
  target_sources(${target} PRIVATE "${generated}")
endfunction()

# A console program of the toolchain: its version block and, outside sanitizer and fuzzer
# builds, static linking, so that a run maps no shared libraries: it starts faster and its
# memory is the sound's and little more.
function(zor_console_program target description)
  zor_version_info(${target} "${description}")
  if(ZOR_STATIC_PROGRAMS AND NOT ZOR_SANITIZE AND NOT ZOR_FUZZ)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
