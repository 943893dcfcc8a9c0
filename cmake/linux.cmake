# The native Linux program: the class library over Qt 6 Widgets, the screen values from X11.

find_package(Qt6 REQUIRED COMPONENTS Widgets DBus Test)
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-randr xcb-xinerama)

# The screen values, straight from the X server. Below the class library: it needs none of it.
panomet_room(panomet_x11 src/platform/x11/server.cpp src/platform/x11/screen.cpp
                         src/platform/x11/struts.cpp src/platform/x11/sway_ipc.cpp
                         src/platform/x11/compositor_area.cpp
                         src/platform/x11/compositor_window.cpp)
target_link_libraries(panomet_x11 PUBLIC panomet_metrics panomet_x11_layout PkgConfig::XCB)

# The icon as ARGB words for the window, and as PNGs in the sizes desktops ask for.
set(icon_header ${CMAKE_BINARY_DIR}/resources/orvik_panomet_icon.h)
panomet_draw_icon(${icon_header})
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_pngs "")
foreach(size IN LISTS icon_sizes)
  panomet_draw_icon(${CMAKE_BINARY_DIR}/resources/icon-${size}.png ${size})
  list(APPEND icon_pngs ${CMAKE_BINARY_DIR}/resources/icon-${size}.png)
endforeach()
add_custom_target(panomet_icon_pngs ALL DEPENDS ${icon_pngs})

# The class library's Qt backend, with the icon built in.
panomet_room(panomet_qt
  src/platform/qt/accessibility.cpp
  src/platform/qt/accessibility_bus.cpp
  src/platform/qt/app_icon.cpp
  src/platform/qt/application_peer.cpp
  src/platform/qt/control_peer.cpp
  src/platform/qt/edit_field.cpp
  src/platform/qt/end_requests.cpp
  src/platform/qt/fatal_ends.cpp
  src/platform/qt/fonts.cpp
  src/platform/qt/form_peer.cpp
  src/platform/qt/qt_messages.cpp
  src/platform/qt/runtime.cpp
  src/platform/qt/selection_reader.cpp
  src/platform/qt/start_conditions.cpp
  src/platform/qt/system_calls.cpp
  src/platform/qt/timer_peer.cpp
  src/platform/qt/window_fence.cpp
  ${icon_header})
target_link_libraries(panomet_qt PUBLIC panomet_x11 Qt6::Widgets Qt6::DBus X11::X11 ${CMAKE_DL_LIBS})
target_include_directories(panomet_qt PRIVATE ${CMAKE_BINARY_DIR}/resources)
panomet_complete_class_library(panomet_qt)

add_executable(Orvik_Panomet src/app/main_linux.cpp)
target_link_libraries(Orvik_Panomet PRIVATE panomet_app panomet_qt)

# The Linux command's name: lower case, hyphenated.
set_target_properties(Orvik_Panomet PROPERTIES OUTPUT_NAME orvik-panomet)
# What the tests start: the program and its checked build as they are, or, cross-built, under
# the emulator (cmake/emulated.cmake); PANOMET_RUN goes before the test executables.
set(PANOMET_PROGRAM $<TARGET_FILE:Orvik_Panomet>)
set(PANOMET_CHECKED $<TARGET_FILE:orvik-panomet-checked>)
set(PANOMET_RUN "")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  include(cmake/emulated.cmake)
endif()
include(cmake/linux_install.cmake)

# The same program under AddressSanitizer and UBSan, for the hostile starts whose fault would be
# undefined behaviour: every room's sources built once more into one executable, with what the
# rooms link that is not a room.
get_property(rooms GLOBAL PROPERTY PANOMET_ROOMS)
set(checked_sources src/app/main_linux.cpp)
set(checked_links "")
set(checked_includes "")
foreach(room IN LISTS rooms)
  get_target_property(room_sources ${room} SOURCES)
  get_target_property(room_dir ${room} SOURCE_DIR)
  foreach(source IN LISTS room_sources)
    if(IS_ABSOLUTE ${source})
      list(APPEND checked_sources ${source})
    else()
      list(APPEND checked_sources ${room_dir}/${source})
    endif()
  endforeach()
  get_target_property(room_links ${room} LINK_LIBRARIES)
  foreach(link IN LISTS room_links)
    if(link AND NOT link IN_LIST rooms)
      list(APPEND checked_links ${link})
    endif()
  endforeach()
  get_target_property(room_includes ${room} INCLUDE_DIRECTORIES)
  if(room_includes)
    list(APPEND checked_includes ${room_includes})
  endif()
endforeach()
list(REMOVE_DUPLICATES checked_links)
list(REMOVE_DUPLICATES checked_includes)
add_executable(orvik-panomet-checked ${checked_sources})
target_include_directories(orvik-panomet-checked PRIVATE ${checked_includes})
target_link_libraries(orvik-panomet-checked PRIVATE ${checked_links})
target_compile_options(orvik-panomet-checked PRIVATE ${PANOMET_SANITIZER_COMPILE})
target_link_options(orvik-panomet-checked PRIVATE ${PANOMET_SANITIZER_LINK})

# The screen values against real X servers: no class library, no Qt.
set(x11_tests tests/x11/server_test.cpp tests/x11/struts_test.cpp
              tests/x11/compositor_area_test.cpp tests/x11/compositor_window_test.cpp)
add_executable(panomet_x11_tests ${x11_tests})
# The tests ask the server themselves, with Xlib, to know which server they are on.
target_link_libraries(panomet_x11_tests PRIVATE panomet_x11 X11::X11 X11::Xinerama GTest::gtest_main)
panomet_x_server(x11-randr xvfb 2304x1024)
panomet_x_server(x11-xinerama xephyr 3000x1300 +xinerama -origin 1024,0 -screen 1280x1024
                 -origin 0,0 -screen 1024x768)
panomet_x_server(x11-bare xvfb 1280x1024 -extension RANDR -extension XINERAMA)
panomet_gtest_suites(x11 x11-randr 120 $<TARGET_FILE:panomet_x11_tests> XvfbRandr)
panomet_gtest_suites(x11 x11-xinerama 120 $<TARGET_FILE:panomet_x11_tests> XephyrXinerama)
panomet_gtest_suites(x11 x11-bare 120 $<TARGET_FILE:panomet_x11_tests> BareServer)
panomet_x_server(x11-struts xvfb 1280x1024)
panomet_gtest_suites(x11 x11-struts 180 $<TARGET_FILE:panomet_x11_tests> XvfbStruts)
panomet_x_server(x11-doomed xvfb 1280x1024)
panomet_gtest_suites(x11 x11-doomed 60 $<TARGET_FILE:panomet_x11_tests> DyingServer)
panomet_gtest_suites(x11 none 60 $<TARGET_FILE:panomet_x11_tests> CompositorArea
                     CompositorWindow)
panomet_check_every_suite_registered(x11 ${x11_tests})

# The Qt window in-process, on a known desk at 96 dpi; the density suite again on a server that
# says 120 dpi (Xft.dpi), with Qt's own scale factor asked for as well, which must be ignored.
add_executable(panomet_qt_tests tests/qt/qt_fixture.cpp tests/qt/qt_probe.cpp
                                ${PANOMET_WINDOW_CONTRACTS} tests/qt/main_window_test.cpp)
target_link_libraries(panomet_qt_tests PRIVATE panomet_app panomet_qt Qt6::Test X11::X11
                                               GTest::gtest)
panomet_x_server(qt xvfb 2304x1024)
panomet_x_server(qt-dpi --xrdb "Xft.dpi: 120" xvfb 2304x1024)
panomet_suites_in(qt_suites ${PANOMET_WINDOW_CONTRACTS} tests/qt/main_window_test.cpp)
list(REMOVE_ITEM qt_suites QtDensity)
panomet_gtest_suites(qt qt 300 $<TARGET_FILE:panomet_qt_tests> ${qt_suites})
panomet_gtest_suites(qt qt-dpi 60 $<TARGET_FILE:panomet_qt_tests> QtDensity)
set_tests_properties(qt.QtDensity PROPERTIES ENVIRONMENT QT_SCALE_FACTOR=2)
panomet_check_every_suite_registered(qt ${PANOMET_WINDOW_CONTRACTS} tests/qt/main_window_test.cpp)

# Started as a hostile user would: Qt's own options, signals at start, odd DISPLAYs (none, one
# that no server answers, a huge one: the last-resort text), a server that dies or stops, an
# implausible density, closed standard descriptors, tight limits, no session bus.
panomet_x_server(hostile xvfb 1280x1024)
panomet_listed_cases(hostile hostile 240 ${CMAKE_SOURCE_DIR}/tests/qt/hostile
                     ${PANOMET_PROGRAM} ${PANOMET_CHECKED})
# And what other programs on the desktop send it once it runs: calls over the accessibility bus,
# text of any length, X events and requests, a runtime folder it must not use.
panomet_listed_cases(hostile hostile 240 ${CMAKE_SOURCE_DIR}/tests/qt/hostile-peers
                     ${PANOMET_PROGRAM} ${PANOMET_CHECKED})

# As a screen reader finds the window, over AT-SPI in a private D-Bus session.
panomet_x_server(a11y xvfb 1280x1024)
panomet_x_test(accessibility a11y 90 ${CMAKE_SOURCE_DIR}/tests/linux/accessibility
               ${PANOMET_PROGRAM})

# What the screen reader Orca speaks of the window, at focus-in, Tab, Shift+Tab and a tick.
panomet_x_server(speech xvfb 1280x1024)
panomet_x_test(speech speech 180 ${CMAKE_SOURCE_DIR}/tests/linux/speech ${PANOMET_PROGRAM})

# In a Wayland session: Weston with XWayland, with one output and with two.
panomet_listed_cases(wayland none 90 ${CMAKE_SOURCE_DIR}/tests/linux/wayland
                     ${PANOMET_PROGRAM})

# On real desktops: a window manager and a panel each, on servers and sessions of their own, one
# row of the desks' table a test.
set(desk_table ${CMAKE_SOURCE_DIR}/tests/linux/desks/table)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${desk_table})
file(STRINGS ${desk_table} desk_rows REGEX "^[a-z]")
set(desks_tied_to_their_entry "")
# sway's desks run in network and mount namespaces of their own (tests/linux/desks/own-x-folders):
# where the machine allows none, they are listed but disabled, and ./test counts them as skipped.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tests/linux/desks/own-x-folders --possible
                RESULT_VARIABLE own_x_folders OUTPUT_QUIET ERROR_VARIABLE own_x_folders_why
                ERROR_STRIP_TRAILING_WHITESPACE)
foreach(row IN LISTS desk_rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 desk)
  list(GET fields 1 manager)
  list(GET fields 5 tie)
  if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT desk IN_LIST PANOMET_EMULATED_DESKS)
    continue()
  endif()
  panomet_test_on(desk.${desk} none 180 ${CMAKE_SOURCE_DIR}/tests/linux/desk
                  ${PANOMET_PROGRAM} ${desk})
  if(manager STREQUAL "sway" AND NOT own_x_folders EQUAL 0)
    message(STATUS "desk.${desk} is disabled: ${own_x_folders_why}; it needs a machine or container that allows network and mount namespaces of its own, with mounts kept private (not a chroot, whose root is no mount point, nor Docker's default profile)")
    set_tests_properties(desk.${desk} PROPERTIES DISABLED TRUE)
  endif()
  if(tie)
    list(APPEND desks_tied_to_their_entry desk.${desk})
  endif()
endforeach()

# What `cmake --install` lays down, as desktop menus would read it; the .deb as Debian's tools
# judge it, and installed, run and removed as a user would.
add_test(NAME install COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install ${CMAKE_BINARY_DIR})
set_tests_properties(install PROPERTIES TIMEOUT 60)
panomet_packages_made()
# The desks whose shell, or task manager, ties the window to the app of the menu entry the .deb
# lays down.
foreach(test IN LISTS desks_tied_to_their_entry)
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED packages)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT PANOMET_PACKAGES=${PANOMET_PACKAGES})
endforeach()
add_test(NAME package.deb-check COMMAND ${CMAKE_SOURCE_DIR}/tests/packages/deb-check
                                        ${PANOMET_PACKAGES})
set_tests_properties(package.deb-check PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED packages)
panomet_x_server(package xvfb 1280x1024)
panomet_x_test(package.deb-install package 300 ${CMAKE_SOURCE_DIR}/tests/packages/deb-install
               ${PANOMET_PACKAGES})
set_property(TEST package.deb-install APPEND PROPERTY FIXTURES_REQUIRED packages)

# Under the emulator a test may need room that the native program does not (the emulator's own
# descriptors and memory): each test is told so, and says why where it differs.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  get_property(all_tests DIRECTORY PROPERTY TESTS)
  set_property(TEST ${all_tests} APPEND PROPERTY ENVIRONMENT
               PANOMET_EMULATED_CPU=qemu-${CMAKE_SYSTEM_PROCESSOR})
endif()

# Benchmarks: they print figures beside their floors and assert nothing.
find_library(XDAMAGE_LIBRARY Xdamage)
if(XDAMAGE_LIBRARY)
  add_executable(bare_window_qt bench/bare_window_qt.cpp)
  target_link_libraries(bare_window_qt PRIVATE panomet_warnings Qt6::Widgets)
  add_executable(panomet_linux_bench bench/linux_bench.cpp bench/allocations.cpp
                                     bench/bare_x_reads.cpp)
  target_link_libraries(panomet_linux_bench PRIVATE panomet_app panomet_qt X11::X11
                                                    ${XDAMAGE_LIBRARY})
endif()
