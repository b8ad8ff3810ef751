# The Windows application manifest names the processor architecture of the program it is built
# into; Windows refuses to start a program whose manifest names another one.

# lampiro_windows_architecture(<var>): the manifest's name for the architecture being built.
function(lampiro_windows_architecture var)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|ARM64|arm64)$")
        set(${var} arm64 PARENT_SCOPE)
    elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(${var} amd64 PARENT_SCOPE)
    else()
        set(${var} x86 PARENT_SCOPE)
    endif()
endfunction()

# lampiro_windows_manifest(<architecture> <dir>): writes <dir>/lampiro.manifest for it. The
# resource script names the manifest without a folder, so <dir> goes on its include path.
function(lampiro_windows_manifest architecture dir)
    set(LAMPIRO_MANIFEST_ARCHITECTURE ${architecture})
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/lampiro.manifest.in
                   ${dir}/lampiro.manifest @ONLY)
endfunction()
