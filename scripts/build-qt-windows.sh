#!/bin/sh
# Qt for 64-bit Windows, built once per machine from Debian's own qtbase source of the version
# installed here, with Debian's MinGW-w64: static, and only what the game uses. Debian has no
# Qt for Windows package; this is its stand-in, and the recipe a user follows to relink (LGPLv3).
#
# usage: build-qt-windows.sh [--where] CACHE
#   prints the Qt folder, CACHE/qt-windows-<version>; with --where only that, building nothing
#
# The folder is kept between runs and rebuilt only when the Qt version or this configuration
# changes (the configuration is written into it). It is made beside and renamed when complete,
# so an interrupted build never leaves a Qt that looks ready.
#
# Qt is built as a unity build: each library's sources are joined in batches of 16, so that
# Qt's headers are read once a batch rather than once a source. Qt 6.4 was not written for
# that; what it cannot take (Core, the bundled C libraries and single sources of the others) is
# named in cmake/qt-windows-unity.cmake. It is compiled for size (Qt's optimize_size, -Os):
# the game stays the same to the pixel and gets smaller.
set -eu
where=false
if [ "${1:-}" = --where ]; then
    where=true
    shift
fi
cache=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$source_dir/cmake/mingw-w64-x86_64.cmake
unity=$source_dir/cmake/qt-windows-unity.cmake
jobs=${QT_WINDOWS_JOBS:-$(nproc)}

fail() {
    echo "build-qt-windows: $*" >&2
    exit 1
}
say() { echo "build-qt-windows: $*" >&2; }

case $cache in
/*) ;;
*) fail "CACHE must be an absolute path, not '$cache'" ;;
esac

# The source package and version of the host's Qt: moc, rcc and uic come from it (QT_HOST_PATH),
# and they must match the Qt they generate code for.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) ||
    fail "qt6-base-dev is not installed"
upstream=${version%%+*}
upstream=${upstream%%-*}
qt=$cache/qt-windows-$version
if $where; then
    echo "$qt"
    exit 0
fi
# Debian keeps the host Qt's CMake files under the multiarch folder, where Qt does not look.
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
[ -f "$host_cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake" ] || fail "no host Qt CMake files in $host_cmake"

# Everything here that decides what is built. A static program carries what its objects name,
# and names run far: QDialog names the file, colour and font dialogs (for native ones), the file
# dialog the MIME database, item views and completer; QApplication names the style sheet style
# and the style factory Fusion, Fusion the combo box and date editor; the Vista style names the
# dock widget and main window; QWidget names graphics view and MDI. So everything the game does
# not use is off, found from the game's link map and checked there (docs/windows.md): widgets,
# dialogs and styles it never shows, models and views, gestures, session management, the
# markdown reader and writer (a plain-text memo takes markdown as plain text), FreeType (the
# Windows plugin draws with GDI), image formats it never reads, PDF, processes, the MIME
# database, time zones and the extra calendars. What Qt 6.4 cannot be built without stays:
# regular expressions (PCRE2), the item view base (the common style's header needs it), button
# groups (the button's key handling), the main window, tool bar and menu bar (its removed-API
# shims), and what the Vista style names without asking: radio button, tab bar and widget,
# input dialog with its combo box, list, table and tree view, item model and stacked widget.
# Also off: tablet events, because the +dfsg source has no wintab header. OpenGL goes with its
# dynamic loading (configure's -no-opengl): the feature alone leaves that on, and Qt 6.4's
# Windows plugin then does not compile. DirectWrite 3 goes with Direct2D: Qt 6.4 builds its
# DirectWrite font database only beside Direct2D, while the Windows plugin asks for it whenever
# DirectWrite 3 is on (the link then fails); without it the plugin takes the GDI font database,
# Qt 6.4's default anyway. Named feature by feature, so that a build that goes on in its old
# folder takes them too.
modules_off="network sql testlib dbus printsupport concurrent xml"
core_off="process processenvironment sharedmemory systemsemaphore filesystemwatcher mimetype mimetype_database
timezone jalalicalendar islamiccivilcalendar hijricalendar commandlineparser gestures
proxymodel sortfilterproxymodel identityproxymodel transposeproxymodel concatenatetablesproxymodel stringlistmodel"
gui_off="tabletevent opengl opengl_dynamic dynamicgl direct2d directwrite3 freetype sessionmanager systemtrayicon
desktopservices pdf picture movie jpeg gif ico imageformat_bmp imageformat_ppm imageformat_xbm
textmarkdownreader textmarkdownwriter filesystemmodel undocommand undostack undogroup"
widgets_off="style_fusion style_stylesheet columnview listwidget treewidget tablewidget
datawidgetmapper completer fscompleter undoview fontcombobox datetimeedit calendarwidget
commandlinkbutton textbrowser syntaxhighlighter splashscreen splitter lcdnumber progressbar dial
toolbox dockwidget statusbar statustip mdiarea graphicsview graphicseffect scroller
rubberband sizegrip keysequenceedit formlayout colordialog filedialog fontdialog progressdialog
errormessage wizard"
options="-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DINPUT_opengl=no"
options="$options -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16"
options="$options -DFEATURE_optimize_size=ON"
# Named on as well, so that a build going on in an older folder turns them back on.
widgets_needed="itemviews buttongroup groupbox mainwindow toolbar menubar resizehandler radiobutton tabbar
inputdialog combobox listview tableview treeview tabwidget standarditemmodel stackedwidget"
for feature in $modules_off $core_off $gui_off $widgets_off; do
    options="$options -DFEATURE_$feature=OFF"
done
for feature in $widgets_needed; do
    options="$options -DFEATURE_$feature=ON"
done
configuration=$(
    echo "qt6-base $version"
    echo "$options"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    grep -v '^#' "$toolchain"
    grep -v '^#' "$unity"
) || fail "Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix) is missing"

if [ -f "$qt/lampiro-configuration" ] && [ "$(cat "$qt/lampiro-configuration")" = "$configuration" ]; then
    echo "$qt"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$qt.lock"
flock -n 9 || { say "waiting for another build of $qt"; flock 9; }
if [ -f "$qt/lampiro-configuration" ] && [ "$(cat "$qt/lampiro-configuration")" = "$configuration" ]; then
    echo "$qt"
    exit 0
fi

# The source and the build folder stay in $work until the Qt is complete: a build that was
# interrupted or failed goes on from there, reconfigured with today's options.
work=$qt.work
rm -rf --one-file-system "$qt.new"
if [ -f "$work/source.complete" ]; then
    say "going on with the build in $work"
else
    rm -rf --one-file-system "$work"
    mkdir -p "$work/apt/lists/partial" "$work/source"

    # A private apt: deb-src entries for the Debian archive this machine's apt already uses, its own
    # lists folder and no package cache, so the system's apt state is left as it is. apt checks the
    # Release signatures with the machine's Debian keys, and the source files against their hashes.
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    signed_by=""
    [ -f "$keyring" ] && signed_by=" [signed-by=$keyring]"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
        awk -v opt="$signed_by" '!seen[$0]++ { print "deb-src" opt " " $1 " " $2 " " $3 }' \
        >"$work/apt/sources.list"
    [ -s "$work/apt/sources.list" ] || fail "no Debian archive among this machine's apt sources"
    private_apt() {
        apt-get -q -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
            -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
            -o APT::Sandbox::User=root "$@"
    }
    say "qtbase $version from:"
    cat "$work/apt/sources.list" >&2
    private_apt update >&2 || fail "apt could not read the source indexes"
    (cd "$work/source" && private_apt source --only-source "qt6-base=$version" >&2) ||
        fail "apt could not fetch qt6-base $version"
    touch "$work/source.complete"
fi
qtbase=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -n "$qtbase" ] || fail "no unpacked qtbase in $work/source"

say "configuring Qt $upstream for Windows"
# shellcheck disable=SC2086 # the options are words
nice cmake -S "$qtbase" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PROJECT_INCLUDE="$unity" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" -DCMAKE_INSTALL_PREFIX="$qt" $options >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; fail "configure failed; the log is $work/configure.log"; }
say "building (about 35 minutes on 2 cores; log: $work/build.log)"
# A static build's `all` leaves the platform plugin out.
nice ninja -C "$work/build" -j "$jobs" all qpa_default_plugins >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; fail "the build failed; the log is $work/build.log"; }
# Installed at its final path (Qt's CMake files name it), then moved aside until complete.
cmake --install "$work/build" --prefix "$qt.new" >"$work/install.log" 2>&1 ||
    { tail -n 20 "$work/install.log" >&2; fail "the install failed"; }
echo "$configuration" >"$qt.new/lampiro-configuration"
rm -rf --one-file-system "$qt"
mv "$qt.new" "$qt"
rm -rf --one-file-system "$work"
say "Qt for Windows is ready in $qt"
echo "$qt"
