# The Win32 backend, the program and its in-process tests.

# Object libraries: their objects reach only targets that name them, so each exe names both.
add_library(panomet_win32 OBJECT
  src/platform/win32/application_peer.cpp
  src/platform/win32/control_peer.cpp
  src/platform/win32/form_peer.cpp
  src/platform/win32/gdi.cpp
  src/platform/win32/screen_win32.cpp
  src/platform/win32/system_calls.cpp
  src/platform/win32/timer_peer.cpp
  src/platform/win32/user32_api.cpp
  src/platform/win32/window_class.cpp)
target_link_libraries(panomet_win32 PUBLIC panomet_core user32 gdi32)

set(icon ${CMAKE_BINARY_DIR}/resources/orvik_panomet.ico)
panomet_draw_icon(${icon})
add_custom_target(panomet_icon DEPENDS ${icon})

set(resources ${CMAKE_SOURCE_DIR}/resources/orvik_panomet.rc)
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS
  "${icon};${CMAKE_SOURCE_DIR}/resources/version.rc;${CMAKE_SOURCE_DIR}/resources/orvik_panomet.manifest")

function(panomet_add_resources target)
  target_sources(${target} PRIVATE ${resources})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/resources
                                               ${CMAKE_SOURCE_DIR}/resources)
  add_dependencies(${target} panomet_icon)
endfunction()

add_executable(Orvik_Panomet WIN32 src/app/main_win32.cpp)
panomet_add_resources(Orvik_Panomet)
target_link_libraries(Orvik_Panomet PRIVATE panomet_core panomet_win32)
target_link_options(Orvik_Panomet PRIVATE -municode -s)

add_executable(panomet_win32_tests
  tests/win32/main_window_test.cpp
  tests/win32/endurance_test.cpp
  tests/win32/startup_test.cpp
  tests/win32/win32_fixture.cpp)
panomet_add_resources(panomet_win32_tests)
target_link_libraries(panomet_win32_tests PRIVATE panomet_core panomet_win32 psapi GTest::gtest_main)
add_test(NAME win32 COMMAND panomet_win32_tests)

# The end-to-end driver: a console program that checks the built exe from outside.
add_executable(e2e_driver
  tests/e2e/driver.cpp
  tests/e2e/program.cpp
  tests/e2e/resources_check.cpp)
target_link_libraries(e2e_driver PRIVATE panomet_warnings user32 gdi32 version)
target_link_options(e2e_driver PRIVATE -municode)

# Benchmarks: they print figures beside their floors and assert nothing.
add_executable(bare_window WIN32 bench/bare_window.cpp bench/bare_window.rc)
target_include_directories(bare_window PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_link_libraries(bare_window PRIVATE panomet_warnings user32 gdi32)
target_link_options(bare_window PRIVATE -municode -s)
add_executable(panomet_bench bench/bench.cpp tests/e2e/program.cpp)
panomet_add_resources(panomet_bench)
target_link_libraries(panomet_bench PRIVATE panomet_core panomet_win32 psapi)
target_link_options(panomet_bench PRIVATE -municode)
