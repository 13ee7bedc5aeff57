# Test programs are console programs of the target that CTest runs through Wine; the
# session (display, prefix, wineserver) is set up by cmake/session.sh.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
enable_testing()

# quill_add_test(name SOURCES ... [LIBS ...] [DEPENDS target ...] [LOCK resource ...] [ENGLISH])
# DEPENDS names programs or DLLs the test starts or loads, so they are built first.
# LOCK names shared state (a registry key, the hot key) that tests must not touch at once.
# ENGLISH runs the suites named *_enUS once more, alone, under LC_ALL=en_US.UTF-8
# (code page 1252, language 0x0409); the Japanese run leaves them out.
function(quill_add_test name)
  cmake_parse_arguments(T "ENGLISH" "" "SOURCES;LIBS;DEPENDS;LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no --gtest_filter=-*_enUS.*)
  set(runs ${name})
  if(T_ENGLISH)
    add_test(NAME ${name}_en_US
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=en_US.UTF-8
              ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> --gtest_color=no --gtest_filter=*_enUS.*)
    list(APPEND runs ${name}_en_US)
  endif()
  if(T_LOCK)
    set_tests_properties(${runs} PROPERTIES RESOURCE_LOCK "${T_LOCK}")
  endif()
endfunction()

# Benchmarks and preview programs are run by hand: the default build leaves them out and
# the target `benchmarks` (`make bench`) builds them.
add_custom_target(benchmarks)
function(quill_mark_bench)
  foreach(target ${ARGN})
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    add_dependencies(benchmarks ${target})
  endforeach()
endfunction()
