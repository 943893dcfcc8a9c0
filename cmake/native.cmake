# The portable rooms and their unit tests, with the host compiler: no platform at all, the
# unit tests' recording fake in place of a backend.

set(unit_tests
  tests/unit/class_library_test.cpp
  tests/unit/desktop_layout_test.cpp
  tests/unit/frame_requests_test.cpp
  tests/unit/metrics_test.cpp
  tests/unit/rules_test.cpp
  tests/unit/main_window_test.cpp)
add_executable(panomet_unit_tests tests/unit/fake_backend.cpp ${unit_tests})
target_link_libraries(panomet_unit_tests PRIVATE panomet_app panomet_x11_layout GTest::gtest_main)
panomet_suites_in(unit_suites ${unit_tests})
panomet_gtest_suites(unit none 300 panomet_unit_tests ${unit_suites})

# The rooms rule: no platform header in a portable room, no loop between rooms.
add_test(NAME rooms COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-rooms
                            ${CMAKE_SOURCE_DIR}/src)
add_test(NAME rooms-check-finds-planted-faults
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-rooms --self-test)

# The habits the house keeps: the C++ laid out as .clang-format says, the shell scripts as
# shellcheck judges them (warnings and errors).
add_test(NAME format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-format)
add_test(NAME shellcheck COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-shell)
set_tests_properties(format shellcheck PROPERTIES TIMEOUT 120)
