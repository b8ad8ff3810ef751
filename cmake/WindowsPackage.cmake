# What a Windows player gets, made by `make windows-package` (target windows_package): an NSIS
# installer and a zip, both with the stripped lampiro.exe, the licences and a short README.
# Qt is linked statically under the LGPLv3, so both say where its source is and how to relink.
find_program(LAMPIRO_MAKENSIS makensis NO_CMAKE_FIND_ROOT_PATH)
find_program(LAMPIRO_MINGW_STRIP ${lampiro_mingw_triple}-strip x86_64-w64-mingw32-strip NO_CMAKE_FIND_ROOT_PATH)
if(NOT LAMPIRO_MAKENSIS OR NOT LAMPIRO_MINGW_STRIP)
    message(WARNING "Windows package left out: it needs makensis (nsis) and MinGW-w64's strip")
    return()
endif()

# The Qt version linked in, for the licence notes: Debian's qt6-base source of that version.
set(LAMPIRO_QT_SOURCE_VERSION "" CACHE STRING "Debian version of the qt6-base source this Qt was built from")
if(NOT LAMPIRO_QT_SOURCE_VERSION)
    set(LAMPIRO_QT_SOURCE_VERSION ${Qt6_VERSION})
endif()

set(package_name Lampiro-${PROJECT_VERSION}-windows-x64)
set(stage ${PROJECT_BINARY_DIR}/package/${package_name})
set(installer ${PROJECT_BINARY_DIR}/package/${package_name}-setup.exe)
set(zip ${PROJECT_BINARY_DIR}/package/${package_name}.zip)

# The licences beside the program: what a text file of each says, and where it comes from on
# the build machine (Debian keeps every package's copyright file, and the common licence texts).
set(licence_files
    "Lizenzen/Lampiro.txt=${PROJECT_SOURCE_DIR}/LICENSE"
    "Lizenzen/Qt-LGPL-3.0.txt=/usr/share/common-licenses/LGPL-3"
    "Lizenzen/GPL-3.0.txt=/usr/share/common-licenses/GPL-3"
    "Lizenzen/Qt-Debian-copyright.txt=/usr/share/doc/libqt6core6/copyright"
    "Lizenzen/DejaVu-Fonts.txt=/usr/share/doc/fonts-dejavu-core/copyright"
    "Lizenzen/MinGW-w64-Laufzeit.txt=/usr/share/doc/mingw-w64-x86-64-dev/copyright"
)
set(text_files
    "LIESMICH.txt=${PROJECT_BINARY_DIR}/package/LIESMICH.txt"
    "LIZENZEN.txt=${PROJECT_BINARY_DIR}/package/LIZENZEN.txt"
    ${licence_files})
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/LIESMICH.txt.in ${PROJECT_BINARY_DIR}/package/LIESMICH.txt @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/LIZENZEN.txt.in ${PROJECT_BINARY_DIR}/package/LIZENZEN.txt @ONLY)

# The installer's file list, and the same files removed again by its uninstaller: the
# installed names with Windows' backslashes, the staged ones with this machine's slashes.
set(INSTALL_FILES "    File \"${stage}/lampiro.exe\"\n    CreateDirectory \"$INSTDIR\\Lizenzen\"\n")
set(UNINSTALL_FILES "    Delete \"$INSTDIR\\lampiro.exe\"\n")
set(text_sources)
foreach(entry IN LISTS text_files)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" source "${entry}")
    list(APPEND text_sources ${source})
    string(REPLACE "/" "\\" windows_name "${name}")
    string(APPEND INSTALL_FILES "    File \"/oname=${windows_name}\" \"${stage}/${name}\"\n")
    string(APPEND UNINSTALL_FILES "    Delete \"$INSTDIR\\${windows_name}\"\n")
endforeach()
string(APPEND UNINSTALL_FILES "    RMDir \"$INSTDIR\\Lizenzen\"")
set(STAGE ${stage})
set(INSTALLER ${installer})
set(ICON ${PROJECT_SOURCE_DIR}/resources/windows/lampiro.ico)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi.in ${PROJECT_BINARY_DIR}/package/installer.nsi @ONLY)

add_custom_command(OUTPUT ${installer} ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/Lizenzen
    COMMAND ${LAMPIRO_MINGW_STRIP} -o ${stage}/lampiro.exe $<TARGET_FILE:lampiro>
    COMMAND ${CMAKE_COMMAND} -D STAGE=${stage} "-D FILES=${text_files}"
            -P ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
    COMMAND ${LAMPIRO_MAKENSIS} -V2 -NOCD ${PROJECT_BINARY_DIR}/package/installer.nsi
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/package
            ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${package_name}
    DEPENDS lampiro ${text_sources} ${PROJECT_BINARY_DIR}/package/installer.nsi ${ICON}
            ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
    COMMENT "Making the Windows installer and zip"
    VERBATIM)
add_custom_target(windows_package DEPENDS ${installer} ${zip})
