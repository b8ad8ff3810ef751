# Install rules: the program, and on freedesktop systems its menu entry, AppStream data and icons.
include(GNUInstallDirs)

install(TARGETS lampiro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    set(LAMPIRO_APPSTREAM_ID io.github.lampiro.Lampiro)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/lampiro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${LAMPIRO_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The theme looks icons up by the desktop entry's Icon name, one folder per size.
    foreach(size IN ITEMS 64 128 256)
        set(picture icon-${size}.png)
        if(size EQUAL 64)
            set(picture icon.png)
        endif()
        install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/${picture}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME lampiro.png)
    endforeach()
endif()
