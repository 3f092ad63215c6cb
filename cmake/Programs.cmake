# How the programs of the build are linked and tested, stated once.
#
# The plug-in side (zorframe.dll, zyrbase.dll, lumbra.exe, the plug-ins and the programs that
# test them) shares one C++ runtime DLL across its modules: that is what a program gets unless
# it asks otherwise. A console program links its runtime in instead (zor_static_runtime), so
# that it runs with nothing but the system's DLLs beside it: the three compilers, the programs
# that test them and the portable cores, and the small compilers the plug-ins' tests start.

# zor_static_runtime(target): on Windows, the C++ runtime linked into the program. Elsewhere
# the system's runtime is always there and nothing changes.
function(zor_static_runtime target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# zor_static_program(target): a program linked statically outside sanitizer and fuzzer builds
# on every platform, so that a run maps no shared libraries: it starts faster and its memory
# is its work's and little more; its runtime linked in on Windows all the same.
function(zor_static_program target)
  if(ZOR_STATIC_PROGRAMS AND NOT ZOR_SANITIZE AND NOT ZOR_FUZZ)
    target_link_options(${target} PRIVATE -static)
  else()
    zor_static_runtime(${target})
  endif()
endfunction()

# zor_console_program(target description): a console program of the toolchain: its version
# block, linked statically (zor_static_program).
function(zor_console_program target description)
  zor_version_info(${target} "${description}")
  zor_static_program(${target})
endfunction()

# zor_console_test(target SOURCES source... LIBRARIES library... [PROGRAMS program...]
#                  [DISCOVER argument...]): a GoogleTest program of the portable code or of a
# console tool, its runtime linked in, its tests listed by ctest (with the DISCOVER arguments
# of gtest_discover_tests). Each program named is built first and its file is known to the
# test as <PROGRAM>_PATH ("tonepress" gives TONEPRESS_PATH).
function(zor_console_test target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES;PROGRAMS;DISCOVER")
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
  zor_static_runtime(${target})
  foreach(program IN LISTS ARG_PROGRAMS)
    string(TOUPPER "${program}" name)
    target_compile_definitions(${target} PRIVATE ${name}_PATH="$<TARGET_FILE:${program}>")
    add_dependencies(${target} ${program})
  endforeach()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${ZOR_DISCOVERY_TIMEOUT} ${ARG_DISCOVER})
endfunction()

# zor_fuzzer(target source library...): a libFuzzer program over the libraries, in builds with
# ZOR_FUZZ only.
function(zor_fuzzer target source)
  if(ZOR_FUZZ)
    add_executable(${target} ${source})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${ARGN})
  endif()
endfunction()
