#!/bin/sh
# The shared library exports exactly its seven calls and needs nothing but
# the C runtime at run time.
set -u
lib=$1
status=0
want="CloseGDBM FetchGDBM ListGDBM OpenGDBM ReadGDBM StoreGDBM WriteGDBM"
got=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$got" != "$want" ]; then
  echo "exports differ: got [$got], want [$want]"
  status=1
fi
extra=$(ldd "$lib" | grep -v -E 'linux-vdso|libc\.so|ld-linux' || true)
if [ -n "$extra" ]; then
  echo "depends on more than the C runtime:"
  echo "$extra"
  status=1
fi
[ $status -eq 0 ] && echo "exports and dependencies as expected"
exit $status
