#!/bin/sh
# A Windows build of the library: the DLL exports exactly the seven plain
# names (no decorated OpenGDBM@12 beside them), and the DLL and the tool
# import nothing but Windows' own DLLs and the C runtime (the C++ runtime,
# libgcc and winpthread are linked in).
# Usage: check_dll.sh OBJDUMP DIR   (DIR holds zelgdbm.dll and zelgdbm.exe)
set -u
objdump=$1
dir=$2
status=0
want="CloseGDBM FetchGDBM ListGDBM OpenGDBM ReadGDBM StoreGDBM WriteGDBM"
got=$("$objdump" -p "$dir/zelgdbm.dll" |
  sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/\]/ && NR > 1 {print $NF}' |
  sort | tr '\n' ' ' | sed 's/ $//')
if [ "$got" != "$want" ]; then
  echo "$dir/zelgdbm.dll exports [$got], want [$want]"
  status=1
fi
for f in zelgdbm.dll zelgdbm.exe; do
  imports=$("$objdump" -p "$dir/$f" | awk '/DLL Name:/ {print $3}')
  [ -n "$imports" ] || { echo "$dir/$f: no import table found"; status=1; }
  for dll in $imports; do
    case $(echo "$dll" | tr 'A-Z' 'a-z') in
      kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
      *) echo "$dir/$f imports $dll (only Windows' own DLLs and the C runtime are allowed)"; status=1 ;;
    esac
  done
done
[ $status -eq 0 ] && echo "$dir: exports and imports as expected"
exit $status
