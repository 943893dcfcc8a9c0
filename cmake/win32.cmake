# The Win32 backend, the program and its tests, cross-built; the tests run under Wine.

panomet_room(panomet_win32
  src/platform/win32/app_icon.cpp
  src/platform/win32/application_peer.cpp
  src/platform/win32/control_peer.cpp
  src/platform/win32/fonts.cpp
  src/platform/win32/form_peer.cpp
  src/platform/win32/screen.cpp
  src/platform/win32/sent_text.cpp
  src/platform/win32/system_calls.cpp
  src/platform/win32/system_error.cpp
  src/platform/win32/timer_peer.cpp
  src/platform/win32/user32_api.cpp
  src/platform/win32/window_class.cpp)
target_link_libraries(panomet_win32 PUBLIC user32 gdi32)
panomet_complete_class_library(panomet_win32)

# The version block and the manifest carry the project's version.
set(resources_out ${CMAKE_BINARY_DIR}/resources)
configure_file(resources/version.rc.in ${resources_out}/version.rc @ONLY)
configure_file(resources/orvik_panomet.manifest.in ${resources_out}/orvik_panomet.manifest @ONLY)
set(icon ${resources_out}/orvik_panomet.ico)
panomet_draw_icon(${icon})
add_custom_target(panomet_icon DEPENDS ${icon})

set(resources ${CMAKE_SOURCE_DIR}/resources/orvik_panomet.rc)
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS
  "${icon};${resources_out}/version.rc;${resources_out}/orvik_panomet.manifest")

function(panomet_add_resources target)
  target_sources(${target} PRIVATE ${resources})
  target_include_directories(${target} PRIVATE ${resources_out})
  add_dependencies(${target} panomet_icon)
endfunction()

add_executable(Orvik_Panomet WIN32 src/app/main_win32.cpp)
panomet_add_resources(Orvik_Panomet)
target_link_libraries(Orvik_Panomet PRIVATE panomet_app panomet_win32)
# Under Wine a text sent by another process is copied onto the receiving thread's stack first
# (see sent_text.h): a stack of 512 MB (64 MB in 32 bits) takes texts of 256 (32) million
# characters, as an address range; only the pages used are taken.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  target_link_options(Orvik_Panomet PRIVATE -Wl,--stack,0x20000000)
else()
  target_link_options(Orvik_Panomet PRIVATE -Wl,--stack,0x4000000)
endif()
panomet_windows_exe(Orvik_Panomet STRIPPED)

# The portable zip: the exe, the licence and a short README, nothing else; a tool that writes
# nothing needs no installer.
configure_file(LICENSE ${resources_out}/LICENSE.txt NEWLINE_STYLE CRLF)
configure_file(resources/README.txt.in ${resources_out}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS Orvik_Panomet RUNTIME DESTINATION .)
install(FILES ${resources_out}/LICENSE.txt ${resources_out}/README.txt DESTINATION .)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_PACKAGE_FILE_NAME Orvik_Panomet-${PROJECT_VERSION}-win64)
else()
  set(CPACK_PACKAGE_FILE_NAME Orvik_Panomet-${PROJECT_VERSION}-win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)

panomet_packages_made()
add_test(NAME package.zip-check COMMAND ${CMAKE_SOURCE_DIR}/tests/packages/zip-check
                                        ${PANOMET_PACKAGES})
set_tests_properties(package.zip-check PROPERTIES TIMEOUT 60 FIXTURES_REQUIRED packages)

# What the exe must be, read from its headers.
add_test(NAME exe-properties COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-exe
                                     $<TARGET_FILE:Orvik_Panomet>)

# The end-to-end driver: a console program that checks the built exe from outside.
add_executable(e2e_driver
  tests/e2e/driver.cpp
  tests/e2e/program.cpp
  tests/e2e/resources_check.cpp)
target_link_libraries(e2e_driver PRIVATE panomet_warnings user32 gdi32 version)
panomet_windows_exe(e2e_driver)

# Benchmarks: they print figures beside their floors and assert nothing.
add_executable(bare_window WIN32 bench/bare_window.cpp bench/bare_window.rc)
target_include_directories(bare_window PRIVATE ${resources_out})
target_link_libraries(bare_window PRIVATE panomet_warnings user32 gdi32)
panomet_windows_exe(bare_window STRIPPED)
add_executable(panomet_bench bench/bench.cpp bench/allocations.cpp tests/e2e/program.cpp)
panomet_add_resources(panomet_bench)
target_link_libraries(panomet_bench PRIVATE panomet_app panomet_win32 psapi)
panomet_windows_exe(panomet_bench)

set(win32_tests tests/win32/main_window_test.cpp tests/win32/endurance_test.cpp)
add_executable(panomet_win32_tests tests/win32/win32_fixture.cpp tests/win32/win32_probe.cpp
                                   ${PANOMET_WINDOW_CONTRACTS} ${win32_tests})
panomet_add_resources(panomet_win32_tests)
target_link_libraries(panomet_win32_tests PRIVATE panomet_app panomet_win32 psapi GTest::gtest_main)

# Under Wine, on a display of their own, in private prefixes. Both builds share the prefixes
# (each made with its 32-bit half), so a machine makes them once for the two.
set(wine_run ${CMAKE_SOURCE_DIR}/scripts/wine-run)
set(wine_prefix ${CMAKE_SOURCE_DIR}/scripts/wine-prefix)
set(PANOMET_WINE_PREFIXES ${CMAKE_SOURCE_DIR}/build/wine CACHE PATH "Where the test prefixes live")
set(prefix ${PANOMET_WINE_PREFIXES}/prefix-suites)
set(e2e_prefix ${PANOMET_WINE_PREFIXES}/prefix-e2e)
# The in-process suites share one prefix, its server and services started on their display.
panomet_x_server(win xvfb 1280x1024)
panomet_x_test(wine-prefix-serve win 300 ${wine_prefix} serve ${prefix})
add_test(NAME wine-prefix-end COMMAND ${wine_prefix} end ${prefix})
set_tests_properties(wine-prefix-serve PROPERTIES FIXTURES_SETUP wine-prefix)
set_tests_properties(wine-prefix-end PROPERTIES FIXTURES_CLEANUP wine-prefix TIMEOUT 60)
# The end-to-end configurations each start their own displays and Wine in a prefix of theirs.
add_test(NAME wine-e2e-prefix-ready COMMAND ${wine_prefix} ready ${e2e_prefix})
add_test(NAME wine-e2e-prefix-end COMMAND ${wine_prefix} end ${e2e_prefix})
set_tests_properties(wine-e2e-prefix-ready PROPERTIES FIXTURES_SETUP wine-e2e-prefix TIMEOUT 300)
set_tests_properties(wine-e2e-prefix-end PROPERTIES FIXTURES_CLEANUP wine-e2e-prefix TIMEOUT 60)
panomet_suites_in(win32_suites ${PANOMET_WINDOW_CONTRACTS} ${win32_tests})
panomet_gtest_suites(win32 win 600 "${wine_run};$<TARGET_FILE:panomet_win32_tests>" ${win32_suites})
foreach(suite IN LISTS win32_suites)
  set_property(TEST win32.${suite} APPEND PROPERTY FIXTURES_REQUIRED wine-prefix)
  set_property(TEST win32.${suite} PROPERTY ENVIRONMENT WINEPREFIX=${prefix})
endforeach()

# The zip unpacked into a folder with spaces and umlauts, and run from there.
panomet_x_test(package.zip-runs win 240 ${CMAKE_SOURCE_DIR}/tests/packages/zip-runs
               ${PANOMET_PACKAGES})
set_tests_properties(package.zip-runs PROPERTIES ENVIRONMENT WINEPREFIX=${prefix})
set_property(TEST package.zip-runs APPEND PROPERTY FIXTURES_REQUIRED wine-prefix packages)

# What another process may send the running window (a density change, a maximize or a size,
# destruction's messages, a text of any length), sent by a process of its own under the same Wine
# server.
add_executable(hostile_messages tests/e2e/hostile_messages.cpp tests/e2e/program.cpp)
target_link_libraries(hostile_messages PRIVATE panomet_warnings user32 gdi32 psapi)
panomet_windows_exe(hostile_messages)
foreach(case dpi-changed maximized-or-resized destruction-claimed long-settext
             megabytes-settext limit-lifted style-changed taken-by-another)
  panomet_x_test(hostile-win.${case} win 180 ${wine_run} $<TARGET_FILE:hostile_messages>
                 $<TARGET_FILE:Orvik_Panomet> ${case})
  set_tests_properties(hostile-win.${case} PROPERTIES ENVIRONMENT WINEPREFIX=${prefix})
  set_property(TEST hostile-win.${case} APPEND PROPERTY FIXTURES_REQUIRED wine-prefix)
endforeach()

# The built exe from outside, over a table of desktops: each configuration starts the displays
# it describes (several monitors, taskbars, density) and sets its prefix up for them.
panomet_listed_cases(e2e none 240 ${CMAKE_SOURCE_DIR}/tests/e2e/run-configs ${CMAKE_BINARY_DIR})
foreach(config IN LISTS e2e_cases)
  set_tests_properties(e2e.${config} PROPERTIES FIXTURES_REQUIRED wine-e2e-prefix
                                                ENVIRONMENT WINEPREFIX=${e2e_prefix})
endforeach()

# The 32-bit build runs under Wine's 32-bit half (scripts/wine32-layer: natively, or under
# qemu-i386 where the kernel runs no 32-bit code), which every Wine test enters by itself. Only
# where the half cannot be made ready are its Wine tests listed but disabled: CTest shows them as
# not run, and ./test counts them as skipped.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine32-layer available
                  RESULT_VARIABLE wine32_status OUTPUT_QUIET ERROR_VARIABLE wine32_why
                  ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT wine32_status EQUAL 0)
    string(REGEX REPLACE "[\r\n]+" "; " wine32_why "${wine32_why}")
    message(STATUS "Wine's 32-bit half is not ready here (scripts/wine32-layer ready: ${wine32_why}): the 32-bit Wine tests are disabled; they need a machine or container that allows namespaces (not a chroot, nor Docker's default profile)")
    get_property(all_tests DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM all_tests packages-made package.zip-check package.reproducible
                exe-properties)
    set_tests_properties(${all_tests} PROPERTIES DISABLED TRUE)
  endif()
endif()
