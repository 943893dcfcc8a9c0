# The application icon is a text pixel map; make_icon.py draws it into whatever a build needs
# (.ico for Windows resources, .png for desktop menus, .h with ARGB words for the Qt window).
# panomet_draw_icon(OUT [SIZE]): a PNG may be drawn at another size than 32.
function(panomet_draw_icon out)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/resources/make_icon.py
            ${CMAKE_SOURCE_DIR}/resources/icon.txt ${out} ${ARGN}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/make_icon.py ${CMAKE_SOURCE_DIR}/resources/icon.txt
    COMMENT "Drawing the application icon")
endfunction()
