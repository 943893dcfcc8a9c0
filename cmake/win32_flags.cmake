# Every flag the Windows builds take: for all our code, set before the first target; for an exe,
# by panomet_windows_exe.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00
                        WINVER=0x0A00)
add_compile_options(-ffunction-sections -fdata-sections)
# Static run-time, no DLL beside the exe; ASLR and DEP on; no link time in the headers, so that
# the same sources give the same exe.
add_link_options(-static -Wl,--gc-sections -Wl,--dynamicbase -Wl,--nxcompat
                 -Wl,--no-insert-timestamp)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  add_link_options(-Wl,--high-entropy-va)
else()
  add_link_options(-Wl,--large-address-aware)
endif()

# panomet_windows_exe(TARGET [STRIPPED]): an exe whose entry is wmain or wWinMain; STRIPPED for
# one that is shipped or measured as shipped.
function(panomet_windows_exe target)
  target_link_options(${target} PRIVATE -municode)
  if(ARGN STREQUAL "STRIPPED")
    target_link_options(${target} PRIVATE -s)
  endif()
endfunction()
