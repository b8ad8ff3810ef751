# CPack: the Debian package lampiro_<version>_amd64.deb, made by `make package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lampiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lampiro developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lamp-lighting logic puzzle with a German interface")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Place lamps on the white cells of a square board until every white cell is\n"
    "lit, no lamp lights another, and each clue digit in a black cell counts the\n"
    "lamps beside it. Boards of 6 to 14 cells a side from 65 built-in puzzles,\n"
    "hints and a running clock. The user interface is in German.")
set(CPACK_PACKAGE_CONTACT "Lampiro maintainers <maintainers@users.noreply.c-seed-d07efc22.example>")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps adds what the program links (Qt, libstdc++, libc); listed here is what it
# loads or draws with at run time: the X11 platform plugin, the fallback font and Qt's own
# texts in the user's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, qt6-translations-l10n")
# On a Wayland desktop the game runs as a native client (docs/wayland.md); X alone needs none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# The same source gives the same bytes: file times from SOURCE_DATE_EPOCH (set when cpack runs),
# directories with fixed modes whatever the umask.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
# cpack passes on only what is named CPACK_.
set(CPACK_LAMPIRO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
