#!/bin/sh
# AppStream data validated strictly (any issue above pedantic fails) by this system's appstreamcli:
# a metainfo file, or an installed tree as lintian validates it.
# usage: appstream_validate.sh APPSTREAMCLI METAINFO_OR_DIRECTORY
set -eu
appstreamcli=$1 target=$2

version=$("$appstreamcli" --version | sed -n 's/^AppStream version: *//p')
case $version in
'' | *[!0-9.]*)
    echo "FAIL: no version from '$appstreamcli --version'" >&2
    exit 1
    ;;
esac

if [ "${version%%.*}" -ge 1 ]; then
    # The project has no homepage, and AppStream 1.0 warns when none is named.
    set -- --override=url-homepage-missing=pedantic
    tolerated=
else
    # AppStream before 1.0 knows neither the homepage tag nor the developer element that 1.0
    # asks for in place of developer_name; it only notes the element as unknown.
    set --
    tolerated='unknown-tag developer'
fi
command=validate
[ ! -d "$target" ] || command=validate-tree

if report=$("$appstreamcli" "$command" --strict --no-net --no-color "$@" "$target"); then
    echo "$report"
    exit 0
fi
echo "$report"
[ -n "$tolerated" ] || exit 1
# Every issue above pedantic must be the tolerated one (a tree's report indents them).
if echo "$report" | grep '^ *[EWI]: ' | grep -v ":[0-9]*: $tolerated\$" | grep -q .; then
    exit 1
fi
echo "AppStream $version: only '$tolerated', which it predates"
