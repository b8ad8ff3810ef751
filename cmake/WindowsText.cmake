# Copies text files into the Windows package with Windows line ends, so that Notepad and the
# installer's licence page show their lines.
#   cmake -D STAGE=<folder> -D "FILES=<name>=<source>;..." -P WindowsText.cmake
foreach(entry IN LISTS FILES)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" source "${entry}")
    file(READ "${source}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${STAGE}/${name}" "${text}")
endforeach()
