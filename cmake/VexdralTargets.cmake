# One static library per source folder: every .cpp of the folder belongs to it.
# Public headers sit beside the sources; INCLUDE_ROOT is the folder that
# includes are written relative to (e.g. lib/ for "foundation/YString.h").
# A folder without sources yet defines nothing.
function(vexdral_library name)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# One GoogleTest executable per test folder: every .cpp of the folder. A GUI
# test program runs each of its tests on a virtual display of its own; with
# FATAL_CRITICALS a toolkit critical (a control given less room than it
# needs, a bad call) ends the test at once instead of scrolling past. With
# DESKTOP the tests named "...OnDesktop..." run on a person's desktop instead:
# a 1920x1080 display that a window manager (openbox) manages. TIMEOUT is the
# seconds after which a test that never ends is ended (300 without it): at
# least twice what the program's longest test takes on a two-core machine
# whose cores are kept busy besides (scripts/test.sh runs as many tests as
# there are cores).
function(vexdral_test name)
  cmake_parse_arguments(ARG "GUI;FATAL_CRITICALS;DESKTOP" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_GUI)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/own-display.sh)
  endif()
  set(environment "")
  if(ARG_FATAL_CRITICALS)
    set(environment ENVIRONMENT G_DEBUG=fatal-criticals)
  endif()
  set(timeout 300)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  # The sanitizer builds run the same tests several times slower.
  if(VEXDRAL_SANITIZE OR VEXDRAL_TSAN)
    math(EXPR timeout "${timeout} * 5")
  endif()
  if(NOT ARG_DESKTOP)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${timeout} ${environment})
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-*OnDesktop*"
                       PROPERTIES TIMEOUT ${timeout} ${environment})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "*OnDesktop*"
                       PROPERTIES TIMEOUT ${timeout} ${environment}
                       ENVIRONMENT_MODIFICATION VEXDRAL_TEST_DESKTOP=set:openbox)
endfunction()
