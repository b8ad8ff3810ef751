# Included by scripts/build-qt-windows.sh after each project() of Qt's build (CMAKE_PROJECT_INCLUDE),
# which it builds as a unity build. Qt 6.4 was not written for one: some of its sources define
# file-local names (static functions, types, macros) that another source of the same target
# defines too. Those are compiled on their own; the bundled C libraries are not meant to be
# joined at all. Applied once the top folder is done, when every target exists.
if(NOT COMMAND lampiro_qt_unity_exclusions)
    # Targets built file by file.
    set(lampiro_qt_unity_off
        BundledZLIB     # each gz*.c defines the same gz_state
        BundledPcre2    # do_callout and friends in several files
        # Core: five of its batches of 16 failed (qIsUpper(), priv(), a decode macro, tinycbor's
        # settings, the logging macros), and each file left out moves the files after it.
        Core
    )
    # Per target, the sources (relative to its folder) compiled on their own.
    set(lampiro_qt_unity_alone
        # boundingRect() as in qoutlinemapper.cpp, qt_debug_path() as in qpainterpath.cpp
        Gui painting/qpaintengine_raster.cpp
        # defines Q_TEST_QPIXMAPCACHE before its header, which an earlier source has read
        Gui image/qpixmapcache.cpp
        # headerSize as in qktxhandler.cpp
        Gui util/qpkmhandler.cpp
        # declares default arguments that qwindowsysteminterface.cpp declares again
        Gui kernel/qtestsupport_gui.cpp
        # a global static named loader, as in qaccessible.cpp
        Gui image/qicon.cpp,image/qimagereaderwriterhelpers.cpp,kernel/qgenericpluginfactory.cpp
        Gui kernel/qplatforminputcontextfactory.cpp,kernel/qplatformintegrationfactory.cpp
        Gui kernel/qplatformthemefactory.cpp
        # struct OS2Table as in qwindowsfontdatabasebase.cpp
        Gui text/windows/qwindowsfontengine.cpp
        # childWidgets() as in qaccessiblewidget.cpp
        Widgets accessible/qaccessiblewidgets.cpp
        # extraButton(), eventFromMsg(), isValidWheelReceiver() as in qwindowsmousehandler.cpp
        QWindowsIntegrationPlugin qwindowspointerhandler.cpp
        # declares a default argument that qwindowscursor.cpp declares too
        QWindowsIntegrationPlugin qwindowsmenu.cpp
        # buttonVisible() as in qwindowsvistastyle.cpp
        QWindowsVistaStylePlugin qwindowsxpstyle.cpp
    )
    function(lampiro_qt_unity_exclusions)
        foreach(target IN LISTS lampiro_qt_unity_off)
            if(TARGET ${target})
                set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
            endif()
        endforeach()
        set(entries ${lampiro_qt_unity_alone})
        while(entries)
            list(POP_FRONT entries target sources)
            if(TARGET ${target})
                get_target_property(folder ${target} SOURCE_DIR)
                string(REPLACE "," ";" sources "${sources}")
                list(TRANSFORM sources PREPEND "${folder}/")
                set_property(SOURCE ${sources} TARGET_DIRECTORY ${target}
                    PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endwhile()
    endfunction()
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL lampiro_qt_unity_exclusions)
endif()
