#!/bin/sh
# The AppStream data validated strictly (any issue above pedantic fails) by this system's appstreamcli.
# usage: appstream_metainfo.sh APPSTREAMCLI METAINFO
set -eu
appstreamcli=$1 metainfo=$2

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

if report=$("$appstreamcli" validate --strict --no-net --no-color "$@" "$metainfo"); then
    echo "$report"
    exit 0
fi
echo "$report"
[ -n "$tolerated" ] || exit 1
# Every issue above pedantic must be the tolerated one.
if echo "$report" | grep '^[EWI]: ' | grep -v ":[0-9]*: $tolerated\$" | grep -q .; then
    exit 1
fi
echo "AppStream $version: only '$tolerated', which it predates"
