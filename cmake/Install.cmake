# Install rules: the program, and on freedesktop systems its menu entry, AppStream data, icons,
# manual pages and the documents Debian asks every package for.
include(GNUInstallDirs)

if(UNIX AND NOT APPLE)
    set(LAMPIRO_APPSTREAM_ID io.github.lampiro.Lampiro)
    # Games have a folder of their own: /usr/games in the package, /usr/local/games for a local
    # install; Debian puts both on its users' PATH, so the menu entry's plain name finds it.
    install(TARGETS lampiro RUNTIME DESTINATION games)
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

    # Compressed the way Debian wants them: best compression, no name or time stamp in the
    # header, so the same text always gives the same bytes.
    set(compressed_dir ${PROJECT_BINARY_DIR}/compressed)
    function(lampiro_compress source output)
        add_custom_command(OUTPUT ${compressed_dir}/${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
            COMMAND gzip -9n --stdout ${PROJECT_SOURCE_DIR}/resources/${source} > ${compressed_dir}/${output}
            DEPENDS ${PROJECT_SOURCE_DIR}/resources/${source}
            VERBATIM)
    endfunction()
    lampiro_compress(debian/changelog changelog.gz)
    lampiro_compress(man/lampiro.6 lampiro.6.gz)
    lampiro_compress(man/lampiro.de.6 lampiro.de.6.gz)
    add_custom_target(lampiro_compressed_documents ALL DEPENDS
        ${compressed_dir}/changelog.gz ${compressed_dir}/lampiro.6.gz ${compressed_dir}/lampiro.de.6.gz)

    # The English page where man looks when no translation fits, the German one for German.
    install(FILES ${compressed_dir}/lampiro.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${compressed_dir}/lampiro.de.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6
        RENAME lampiro.6.gz)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${compressed_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lampiro)
    # lintian on Debian 13 hands the AppStream data to "appstreamcli validate-tree", which warns
    # that no homepage is named: the project has none, and the override says so. Debian 12's
    # lintian has no such check and would call the override's tag unknown, an error; so the
    # package carries it only where this system's lintian knows the tag.
    find_program(LAMPIRO_LINTIAN_EXPLAIN_TAGS lintian-explain-tags)
    if(LAMPIRO_LINTIAN_EXPLAIN_TAGS)
        execute_process(COMMAND ${LAMPIRO_LINTIAN_EXPLAIN_TAGS} appstream-metadata-validation-failed
            RESULT_VARIABLE tag_unknown OUTPUT_QUIET ERROR_QUIET)
        if(tag_unknown EQUAL 0)
            install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
                DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lampiro)
        endif()
    endif()
else()
    install(TARGETS lampiro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
