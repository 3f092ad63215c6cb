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
