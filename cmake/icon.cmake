# The game's icon as its window and the monster editor show it: the 48-pixel picture of
# data/icons compiled into both as the bytes of a PNG (icon_png.inc, a list of bytes).
set(MG_ICON_PNG ${PROJECT_SOURCE_DIR}/data/icons/mirrorgate-48.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MG_ICON_PNG})
set(MG_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(READ ${MG_ICON_PNG} mg_icon_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," mg_icon_bytes "${mg_icon_hex}")
file(WRITE ${MG_GENERATED_DIR}/icon_png.inc.new "${mg_icon_bytes}\n")
# Rewritten only when the picture changed, so a new configure rebuilds nothing.
configure_file(${MG_GENERATED_DIR}/icon_png.inc.new ${MG_GENERATED_DIR}/icon_png.inc COPYONLY)
