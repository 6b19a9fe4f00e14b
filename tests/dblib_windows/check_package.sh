#!/bin/sh
# The Windows package: exactly the files a Windows user needs, the DLLs and
# tools as built, and a README with Windows line ends.
# Usage: check_package.sh ZIP BUILDDIR
set -u
zip=$1
build=$2
status=0
name=$(basename "$zip" .zip)
case $name in
  zelgdbm-windows-[0-9]*) ;;
  *) echo "package name $name is not zelgdbm-windows-<version>"; status=1 ;;
esac
want=$(printf '%s\n' README.txt doc/format.md include/zelgdbm.h \
  i686/zelgdbm.dll i686/zelgdbm.exe x86_64/zelgdbm.dll x86_64/zelgdbm.exe |
  sed "s|^|$name/|" | sort)
got=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
if [ "$got" != "$want" ]; then
  echo "package holds:"; echo "$got"; echo "want:"; echo "$want"
  status=1
fi
for f in i686/zelgdbm.dll i686/zelgdbm.exe x86_64/zelgdbm.dll x86_64/zelgdbm.exe; do
  unzip -p "$zip" "$name/$f" | cmp -s - "$build/$f" || { echo "$f in the package differs from the build"; status=1; }
done
unzip -p "$zip" "$name/README.txt" | head -1 | grep -q "$(printf '\r')$" ||
  { echo "README.txt lacks CR LF line ends"; status=1; }
unzip -p "$zip" "$name/README.txt" | grep -q "stdcall" || { echo "README.txt says nothing of stdcall"; status=1; }
[ $status -eq 0 ] && echo "$zip: contents as expected"
exit $status
