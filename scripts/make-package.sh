#!/bin/sh
# The Debian package from a configured and built folder, into OUTPUT_DIR. The umask is fixed here:
# cpack gives the package's own archive members the modes its files were written with.
# usage: make-package.sh CPACK BUILD_DIR OUTPUT_DIR
set -eu
umask 022
exec "$1" -G DEB --config "$2/CPackConfig.cmake" -B "$3"
