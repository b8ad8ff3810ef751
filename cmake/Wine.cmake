# A Windows build's tests and test discovery run under Wine, in a prefix inside the build folder.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    return()
endif()
find_program(LAMPIRO_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine loader for 64-bit programs")
if(LAMPIRO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${PROJECT_SOURCE_DIR}/tools/wine-run.sh ${LAMPIRO_WINE} ${CMAKE_BINARY_DIR}/wine)
elseif(BUILD_TESTING)
    message(FATAL_ERROR "The tests of a Windows build run under Wine (Debian package wine64); "
        "install it or configure with -DBUILD_TESTING=OFF")
endif()
