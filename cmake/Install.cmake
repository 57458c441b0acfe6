# `cmake --install` lays the game out as a desktop program: the binary, its assets
# beside it under share/, and the desktop entry, icons and metainfo where desktops look.
set(PAGECRAFT_APP_ID io.pagecraft.Pagecraft)
set(PAGECRAFT_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/art/ui/app_icon.svg)
set(PAGECRAFT_ICON_SIZES 16 32 48 64 128 256 512)

set(icon_pngs)
foreach(size ${PAGECRAFT_ICON_SIZES})
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${PAGECRAFT_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
    COMMAND icontool ${PAGECRAFT_ICON_SVG} ${size} ${png}
    DEPENDS icontool ${PAGECRAFT_ICON_SVG}
    COMMENT "Icon ${size}x${size}")
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pagecraft_icons ALL DEPENDS ${icon_pngs})

install(TARGETS pagecraft savetool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/pagecraft)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${PAGECRAFT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PAGECRAFT_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PAGECRAFT_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${PAGECRAFT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
