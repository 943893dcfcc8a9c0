# What `cmake --install` lays down under its prefix, and the .deb carries under /usr: the
# program, its menu entry and AppStream metainfo under the project's reverse-DNS ID, its icon in
# every hicolor size, a manual page, the licence and the changelog.

include(GNUInstallDirs)
set(app_id example.morvane.OrvikPanomet)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/orvik-panomet)
set(out ${CMAKE_BINARY_DIR}/resources)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

configure_file(resources/${app_id}.metainfo.xml.in ${out}/${app_id}.metainfo.xml @ONLY)
configure_file(resources/orvik-panomet.1 ${out}/orvik-panomet.1 @ONLY)
configure_file(resources/changelog.in ${out}/changelog @ONLY)
# Debian's way: compressed with gzip -9n, so that the same sources give the same bytes.
find_program(GZIP gzip REQUIRED)
foreach(file IN ITEMS orvik-panomet.1 changelog)
  add_custom_command(OUTPUT ${out}/${file}.gz
                     COMMAND ${GZIP} -9nc ${out}/${file} > ${out}/${file}.gz
                     DEPENDS ${out}/${file})
endforeach()
add_custom_target(panomet_docs ALL DEPENDS ${out}/orvik-panomet.1.gz ${out}/changelog.gz)

install(TARGETS Orvik_Panomet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${out}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS icon_sizes)
  install(FILES ${out}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${app_id}.png)
endforeach()
install(FILES ${out}/orvik-panomet.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${doc_dir} RENAME copyright)
install(FILES ${out}/changelog.gz DESTINATION ${doc_dir})

# The .deb, by CPack: dependencies computed from the binary (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvik-panomet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show where the desktop and the work area lie on screen")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Orvik Panomet developers <panomet@morvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.morvane.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS fonts-wine)  # its Tahoma, where the desktop has none
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION
    "One small window shows six numbers, read afresh every second: the left edge,
height and width of the virtual desktop that bounds all monitors, and the left
edge, height and width of the primary monitor's work area, the part not
covered by panels and docks. The window snaps to the work area's edges.")
# Cross-built (arm64): the package is labelled so, and dpkg-shlibdeps, which finds no arm64
# package installed to tell it the dependencies, reads the libraries in the root and their
# packages' shlibs (scripts/arm64-root keeps them) as a shlibs.local.
if(CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu
                                                  ${CMAKE_SYSROOT}/lib/aarch64-linux-gnu)
  file(WRITE ${CMAKE_BINARY_DIR}/shlibs-local.cmake
       "file(MAKE_DIRECTORY \"\${CPACK_TEMPORARY_DIRECTORY}/debian\")\n"
       "file(COPY_FILE \"${CMAKE_SYSROOT}/.shlibs\" "
       "\"\${CPACK_TEMPORARY_DIRECTORY}/debian/shlibs.local\")\n")
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/shlibs-local.cmake)
endif()
include(CPack)
