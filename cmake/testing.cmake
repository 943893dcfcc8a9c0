# How the suites are registered with CTest. A suite that needs an X server runs on one that a
# fixture starts before the first test that needs it and stops after the last (tests/xserver
# keeps each server's display number under the build tree); the Windows suites also need a
# private Wine prefix, prepared by a fixture of its own.

set(PANOMET_XSERVER ${CMAKE_SOURCE_DIR}/tests/xserver)
# What every backend's window keeps, built into each backend's window tests over its probe.
set(PANOMET_WINDOW_CONTRACTS tests/contract/main_window_contract.cpp
                             tests/contract/startup_contract.cpp)
set(PANOMET_XSERVER_STATE ${CMAKE_BINARY_DIR}/xservers)

# panomet_x_server(NAME [--xrdb RESOURCES] xvfb GEOMETRY [ARGS...] | xephyr HOST_GEOMETRY [ARGS...])
function(panomet_x_server name)
  add_test(NAME ${name}-server-start
           COMMAND ${PANOMET_XSERVER} ${PANOMET_XSERVER_STATE} start ${name} ${ARGN})
  add_test(NAME ${name}-server-stop COMMAND ${PANOMET_XSERVER} ${PANOMET_XSERVER_STATE} stop ${name})
  set_tests_properties(${name}-server-start PROPERTIES FIXTURES_SETUP ${name}-server TIMEOUT 60)
  set_tests_properties(${name}-server-stop PROPERTIES FIXTURES_CLEANUP ${name}-server TIMEOUT 30)
endfunction()

# panomet_x_test(NAME SERVER TIMEOUT COMMAND [ARGS...]): the command runs with DISPLAY set to
# the server's.
function(panomet_x_test name server timeout)
  add_test(NAME ${name} COMMAND ${PANOMET_XSERVER} ${PANOMET_XSERVER_STATE} run ${server} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${server}-server TIMEOUT ${timeout})
endfunction()

# panomet_test_on(NAME SERVER TIMEOUT COMMAND [ARGS...]): on that server's display, or on none
# when SERVER is "none".
function(panomet_test_on name server timeout)
  if(server STREQUAL "none")
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  else()
    panomet_x_test(${name} ${server} ${timeout} ${ARGN})
  endif()
endfunction()

# panomet_listed_cases(PREFIX SERVER TIMEOUT SCRIPT [ARGS...]): a test PREFIX.CASE for each case
# that `SCRIPT --list` names, each a run of SCRIPT ARGS... CASE; the cases are left in
# PREFIX_cases.
function(panomet_listed_cases prefix server timeout script)
  execute_process(COMMAND ${script} --list OUTPUT_VARIABLE cases OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" cases "${cases}")
  foreach(case IN LISTS cases)
    panomet_test_on(${prefix}.${case} ${server} ${timeout} ${script} ${ARGN} ${case})
  endforeach()
  set(${prefix}_cases ${cases} PARENT_SCOPE)
endfunction()

# The GoogleTest suites that SOURCES define, read from the sources so that none is left out.
function(panomet_suites_in out)
  set(suites "")
  foreach(source IN LISTS ARGN)
    file(STRINGS ${CMAKE_SOURCE_DIR}/${source} lines REGEX "^TEST(_F|_P)?\\([A-Za-z0-9_]+,")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

# Fails the configuration when a suite that SOURCES define has no CTest test PREFIX.SUITE: suites
# registered by hand, each on a server of its own, must not leave one out.
function(panomet_check_every_suite_registered prefix)
  panomet_suites_in(suites ${ARGN})
  foreach(suite IN LISTS suites)
    if(NOT TEST ${prefix}.${suite})
      message(FATAL_ERROR "the suite ${suite} of ${ARGN} is not registered as ${prefix}.${suite}")
    endif()
  endforeach()
endfunction()

# panomet_gtest_suites(PREFIX SERVER TIMEOUT COMMAND SUITE...): one CTest test per GoogleTest suite,
# each a run of COMMAND (a list: a runner may come first) with that suite's filter. SERVER may be
# "none".
function(panomet_gtest_suites prefix server timeout exe)
  foreach(suite IN LISTS ARGN)
    panomet_test_on(${prefix}.${suite} ${server} ${timeout} ${PANOMET_RUN} ${exe}
                    "--gtest_filter=${suite}.*:*/${suite}.*")
  endforeach()
endfunction()

# The packages this build makes, made once, before the first test that reads them
# (FIXTURES_REQUIRED packages), into PANOMET_PACKAGES.
# The same sources built again elsewhere, later, from a source archive, must give the same
# packages to the byte at the date an archive's packages take (package.reproducible).
set(PANOMET_PACKAGES ${CMAKE_BINARY_DIR}/packages)
function(panomet_packages_made)
  add_test(NAME packages-made COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-packages ${CMAKE_BINARY_DIR}
                                      ${PANOMET_PACKAGES})
  set_tests_properties(packages-made PROPERTIES FIXTURES_SETUP packages TIMEOUT 300)
  add_test(NAME package.reproducible COMMAND ${CMAKE_SOURCE_DIR}/tests/packages/reproducible
                                             ${CMAKE_BINARY_DIR})
  set_tests_properties(package.reproducible PROPERTIES FIXTURES_REQUIRED packages TIMEOUT 900)
endfunction()

# Every test runs in a home of its own (HOME and the XDG folders), made empty before each run:
# nothing a test starts — session buses and what they activate, panels, managers, Wine, Qt,
# Mesa, fontconfig — writes into the home of whoever runs the tests, and a first run on a fresh
# machine is the same as the hundredth. Called once, after every test is added.
function(panomet_give_every_test_a_home)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set(homes ${CMAKE_BINARY_DIR}/homes)
  add_test(NAME homes-made COMMAND ${CMAKE_SOURCE_DIR}/tests/fresh-homes ${homes} ${tests})
  set_tests_properties(homes-made PROPERTIES FIXTURES_SETUP homes TIMEOUT 60)
  foreach(test IN LISTS tests)
    set(home ${homes}/${test})
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED homes)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT HOME=${home}
                 XDG_CONFIG_HOME=${home}/.config XDG_CACHE_HOME=${home}/.cache
                 XDG_DATA_HOME=${home}/.local/share XDG_STATE_HOME=${home}/.local/state)
  endforeach()
endfunction()
