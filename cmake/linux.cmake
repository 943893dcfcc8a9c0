# The native Linux program: the class library over Qt 6 Widgets, the screen values from X11.

find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xinerama OR NOT TARGET X11::Xrandr OR NOT TARGET X11::X11_xcb)
  message(FATAL_ERROR "Xinerama, RandR and Xlib-XCB development files are needed "
                      "(libxinerama-dev, libxrandr-dev, libx11-xcb-dev)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The screen values, straight from the X server.
add_library(panomet_x11 OBJECT
  src/metrics/x11/x11_desktop.cpp
  src/metrics/x11/screen_x11.cpp)
target_link_libraries(panomet_x11 PUBLIC panomet_core X11::X11 X11::X11_xcb X11::xcb X11::Xinerama
                                         X11::Xrandr)

# The icon twice: as a PNG for desktop menus, as ARGB words for the window.
set(icon_png ${CMAKE_BINARY_DIR}/resources/orvik_panomet.png)
set(icon_header ${CMAKE_BINARY_DIR}/resources/orvik_panomet_icon.h)
panomet_draw_icon(${icon_png})
panomet_draw_icon(${icon_header})
add_custom_target(panomet_icon_png ALL DEPENDS ${icon_png})

# The class library's Qt backend, with the icon built in.
add_library(panomet_qt STATIC
  src/platform/qt/application_peer.cpp
  src/platform/qt/control_peer.cpp
  src/platform/qt/form_peer.cpp
  src/platform/qt/qt_fonts.cpp
  src/platform/qt/qt_runtime.cpp
  src/platform/qt/timer_peer.cpp
  ${icon_header})
target_link_libraries(panomet_qt PUBLIC panomet_core panomet_x11 Qt6::Widgets ${CMAKE_DL_LIBS})
target_include_directories(panomet_qt PRIVATE ${CMAKE_BINARY_DIR}/resources)

add_executable(Orvik_Panomet src/app/main_linux.cpp)
target_link_libraries(Orvik_Panomet PRIVATE panomet_core panomet_x11 panomet_qt)

include(GNUInstallDirs)
install(TARGETS Orvik_Panomet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/orvik-panomet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME orvik-panomet.png)

# The screen values against real X servers (tests/x11/run-servers starts them).
add_executable(panomet_x11_tests tests/x11/x11_desktop_test.cpp)
target_link_libraries(panomet_x11_tests PRIVATE panomet_core panomet_x11 panomet_qt GTest::gtest_main)

# The Qt window in-process on an Xvfb (tests/qt/run-suite starts it).
add_executable(panomet_qt_tests
  tests/qt/qt_fixture.cpp
  tests/qt/main_window_test.cpp
  tests/qt/startup_test.cpp)
target_link_libraries(panomet_qt_tests PRIVATE panomet_core panomet_x11 panomet_qt Qt6::Test GTest::gtest)

# Benchmarks: they print figures beside their floors and assert nothing.
find_library(XDAMAGE_LIBRARY Xdamage)
if(XDAMAGE_LIBRARY)
  add_executable(bare_window_qt bench/bare_window_qt.cpp)
  target_link_libraries(bare_window_qt PRIVATE panomet_warnings Qt6::Widgets)
  add_executable(panomet_linux_bench bench/linux_bench.cpp)
  target_link_libraries(panomet_linux_bench PRIVATE panomet_core panomet_x11 panomet_qt
                                                    ${XDAMAGE_LIBRARY})
endif()
