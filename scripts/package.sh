#!/usr/bin/env bash
# Builds the Debian package from build/ (which scripts/build.sh made) and checks it: the files land
# in their usual places, the package declares its runtime dependencies, and the installed
# talwen-admin starts. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/talwen_*.deb | head -n 1)

contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/talwen ./usr/bin/talwen-admin ./usr/share/applications/talwen.desktop \
         ./usr/share/icons/hicolor/scalable/apps/talwen.svg; do
  if ! grep -q " ${f}\$" <<<"$contents"; then
    echo "package.sh: $f is missing from $deb" >&2
    exit 1
  fi
done
if grep -Eq ' \./usr/bin/(tst_|bench)' <<<"$contents"; then
  echo "package.sh: test programs got into $deb" >&2
  exit 1
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

# Every library the programs link comes from a package the package depends on; so do the SQL
# driver that Qt loads at run time and the server the program starts for a single workstation.
depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
linked=$(readelf -d "$root"/usr/bin/* | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u)
needed=(libqt6sql6-mysql mariadb-server)
for lib in $linked; do
  needed+=("$(dpkg -S "*/$lib" | head -n 1 | cut -d: -f1)")
done
for d in "${needed[@]}"; do
  if ! grep -qxF "$d" <<<"$names"; then
    echo "package.sh: $deb does not depend on $d (Depends: $depends)" >&2
    exit 1
  fi
done

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate packaging/talwen.desktop
fi
if command -v lintian >/dev/null 2>&1; then
  lintian --no-tag-display-limit "$deb" || true
fi

version=$("$root/usr/bin/talwen-admin" --version)
if [ "$version" != "talwen-admin $(dpkg-deb --field "$deb" Version)" ]; then
  echo "package.sh: the installed talwen-admin says \"$version\"" >&2
  exit 1
fi
echo "$deb"
