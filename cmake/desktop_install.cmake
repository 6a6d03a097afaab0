# The desktop game as it installs: the executable, its sounds and music, a menu entry and an
# icon, its manual, the documents its help names and its copyright, and a Debian package of them
# (cpack -G DEB in the build folder).
install(TARGETS mergewave RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Sounds
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mergewave FILES_MATCHING PATTERN "*.wav")
# The music is its score, rendered as the game plays it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/music
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mergewave FILES_MATCHING PATTERN "*.score")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/mergewave.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The help names script-protocol.md where it installs (app/installed_docs.cpp).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/docs/script-protocol.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manuals are installed compressed, as Debian's policy has them; -n keeps the file the same
# from one build to the next.
set(manual ${PROJECT_BINARY_DIR}/man/mergewave.6)
add_custom_command(OUTPUT ${manual}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/mergewave.6 ${manual}
  COMMAND gzip -9nf ${manual}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/mergewave.6 VERBATIM)
add_custom_target(mergewave_manual ALL DEPENDS ${manual}.gz)
install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon is the page's home-screen icon, drawn by the same tool.
find_program(MERGEWAVE_NODE NAMES node nodejs)
if(MERGEWAVE_NODE)
  set(icons ${PROJECT_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${icons}/icon-192.png ${icons}/icon-512.png
    COMMAND ${MERGEWAVE_NODE} ${PROJECT_SOURCE_DIR}/web/tools/make_icons.mjs ${icons}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/tools/make_icons.mjs VERBATIM)
  add_custom_target(mergewave_icons ALL DEPENDS ${icons}/icon-192.png ${icons}/icon-512.png)
  foreach(size 192 512)
    install(FILES ${icons}/icon-${size}.png RENAME mergewave.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "node not found: the installed game will have no icon")
endif()

set(CPACK_PACKAGE_NAME mergewave)
set(CPACK_PACKAGE_VENDOR "Mergewave")
set(CPACK_PACKAGE_CONTACT "Mergewave <hello@mergewave.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge tower-defence game")
set(CPACK_PACKAGE_DESCRIPTION
  "Enemies walk a fixed path; buy towers on the board, merge two of a kind into a stronger one, sell generator energy for gold, and hold out through 30 waves and an endless boss wave.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name at run time, so the library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
