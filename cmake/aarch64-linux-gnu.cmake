# The Linux program for arm64, cross-built on an amd64 machine against the root that
# scripts/arm64-root makes (its path in PANOMET_ARM64_ROOT, or asked of the script), and run here
# under qemu-aarch64. Qt's tools that run at build time (moc, rcc) are the machine's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT PANOMET_ARM64_ROOT)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/arm64-root sysroot
                  OUTPUT_VARIABLE PANOMET_ARM64_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/arm64-root qemu
                  OUTPUT_VARIABLE PANOMET_ARM64_QEMU OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
set(PANOMET_ARM64_ROOT ${PANOMET_ARM64_ROOT} CACHE PATH "the arm64 root (scripts/arm64-root)")
set(PANOMET_ARM64_QEMU ${PANOMET_ARM64_QEMU} CACHE FILEPATH "qemu-aarch64 (scripts/arm64-root)")
if(NOT EXISTS ${PANOMET_ARM64_ROOT}/.whole)
  message(FATAL_ERROR "no arm64 root at ${PANOMET_ARM64_ROOT}: scripts/setup makes it")
endif()

set(CMAKE_SYSROOT ${PANOMET_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH ${PANOMET_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${PANOMET_ARM64_ROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${PANOMET_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${PANOMET_ARM64_ROOT}/usr/share/pkgconfig)
# The root's path is this machine's: none of it in what is built.
string(APPEND CMAKE_C_FLAGS_INIT " -ffile-prefix-map=${PANOMET_ARM64_ROOT}/=/")
string(APPEND CMAKE_CXX_FLAGS_INIT " -ffile-prefix-map=${PANOMET_ARM64_ROOT}/=/")
set(CMAKE_CROSSCOMPILING_EMULATOR ${PANOMET_ARM64_QEMU};-L;${PANOMET_ARM64_ROOT})
