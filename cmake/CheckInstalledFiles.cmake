# Installs the build in BUILD_DIR into a fresh folder INSTALL_DIR (cmake --install) and checks
# that the folder holds exactly the files listed in EXPECTED (one path a line, relative to the
# folder, "/" between names; lines starting with "#" and empty lines are left out): a file
# missing from the folder, or one the list does not name, fails the check with both named.
#   cmake -DBUILD_DIR=... -DINSTALL_DIR=... -DEXPECTED=... -P CheckInstalledFiles.cmake
foreach(variable BUILD_DIR INSTALL_DIR EXPECTED)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckInstalledFiles.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${INSTALL_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${INSTALL_DIR}"
  RESULT_VARIABLE status
  OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed (${status})")
endif()

file(GLOB_RECURSE installed RELATIVE "${INSTALL_DIR}" "${INSTALL_DIR}/*")
list(SORT installed)
file(STRINGS "${EXPECTED}" lines)
set(expected "")
foreach(line IN LISTS lines)
  if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
    list(APPEND expected "${line}")
  endif()
endforeach()
list(SORT expected)

set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  list(JOIN missing "\n  " missing_text)
  list(JOIN extra "\n  " extra_text)
  message(FATAL_ERROR
    "The installed folder ${INSTALL_DIR} differs from ${EXPECTED}.\n"
    "Missing:\n  ${missing_text}\nNot listed:\n  ${extra_text}")
endif()
list(LENGTH installed count)
message(STATUS "${count} files installed, as listed")
