# Where the Linux program is cross-built for a CPU this machine does not have (the arm64 preset):
# `emulated` runs a program of the build under the toolchain's emulator, with what the program
# needs there: Qt's plugins from the root, and the machine's own fonts through a fontconfig file
# whose cache is the build's (the emulated fontconfig would otherwise write the machine's).
# The tests and ./run start `orvik-panomet-emulated` (and the checked build's), the program under
# `emulated`, and put `emulated` before the test executables.
set(PANOMET_EMULATED ${CMAKE_BINARY_DIR}/emulated)
# Every path from the scripts' own folder: a test may start them through another path to the
# build (the sway desk, as another user, through a folder bound where that user can reach it).
# The font cache: the build's where it may be written, else the home's.
file(WRITE ${CMAKE_BINARY_DIR}/fonts.conf [=[<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir prefix="relative">fontconfig-cache</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
]=])
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
file(WRITE ${PANOMET_EMULATED} "#!/bin/sh
# A program of this build under the emulator (cmake/emulated.cmake).
export QT_PLUGIN_PATH=\"${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins\"
export FONTCONFIG_FILE=\"\${0%/*}/fonts.conf\"
exec \"${emulator}\" \"$@\"
")
file(CHMOD ${PANOMET_EMULATED} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
foreach(target Orvik_Panomet orvik-panomet-checked)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/$<TARGET_FILE_NAME:${target}>-emulated
       CONTENT "#!/bin/sh\nexec \"\${0%/*}/emulated\" \"\${0%/*}/$<TARGET_FILE_NAME:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                        WORLD_EXECUTE)
endforeach()
set(PANOMET_PROGRAM ${CMAKE_BINARY_DIR}/orvik-panomet-emulated)
set(PANOMET_CHECKED ${CMAKE_BINARY_DIR}/orvik-panomet-checked-emulated)
set(PANOMET_RUN ${PANOMET_EMULATED})
# Of the desks, one on X11 and one Wayland compositor's: the desks take some 30-40 s of waiting
# each, the same under the emulator, and what they judge of the window the other desks judge of
# the same sources natively.
set(PANOMET_EMULATED_DESKS openbox-tint2 sway-swaybar)
