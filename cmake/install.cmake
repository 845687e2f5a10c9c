# What `cmake --install build --prefix PREFIX` lays out, the way Linux games install:
#   bin/                      the game and the tools
#   share/mirrorgate/         the shipped levels, scripts and texts (never written to)
#   share/applications/, share/metainfo/, share/icons/hicolor/   the menu entry, its
#                             AppStream description and the icon
#   share/man/                the manual pages of the game and the tools
#   share/doc/mirrorgate/     the copyright and the changelog
# The game installed so keeps each player's games in his own home (persist/places.h).
install(TARGETS mirrorgate levelc packcheck scriptcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(MG_BESTIARIST)
  install(TARGETS bestiarist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(MG_DIST ${PROJECT_SOURCE_DIR}/dist)
set(MG_APP_ID org.mirrorgate.Mirrorgate)
set(MG_ICONS ${PROJECT_SOURCE_DIR}/data/icons)
install(FILES ${MG_DIST}/${MG_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MG_DIST}/${MG_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MG_ICONS}/mirrorgate.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${MG_ICONS}/mirrorgate-${size}.png RENAME mirrorgate.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants the manual and the changelog packed by gzip -9n (no name, no date inside),
# so that two builds give the same bytes.
set(MG_PACKED_DOCS)
set(MG_TOOL_MANUALS levelc.1 scriptcheck.1 packcheck.1)
if(MG_BESTIARIST)
  list(APPEND MG_TOOL_MANUALS bestiarist.1)
endif()
foreach(doc mirrorgate.6 changelog ${MG_TOOL_MANUALS})
  set(packed ${CMAKE_BINARY_DIR}/dist/${doc}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
    COMMAND gzip -9nc ${MG_DIST}/${doc} > ${packed}
    DEPENDS ${MG_DIST}/${doc}
    COMMENT "Packing ${doc}")
  list(APPEND MG_PACKED_DOCS ${packed})
endforeach()
add_custom_target(packed_docs ALL DEPENDS ${MG_PACKED_DOCS})
install(FILES ${CMAKE_BINARY_DIR}/dist/mirrorgate.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(manual ${MG_TOOL_MANUALS})
  install(FILES ${CMAKE_BINARY_DIR}/dist/${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz ${MG_DIST}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mirrorgate)

# Debian keeps games in /usr/games: the package adds the game's name there, leading to the
# program in bin/ (the data is found from the program's own file, the link followed).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
file(CREATE_LINK ../bin/mirrorgate ${CMAKE_BINARY_DIR}/dist/mirrorgate SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/dist/mirrorgate DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
