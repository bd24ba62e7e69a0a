# Sourced by the Windows scripts: makes a throwaway Wine folder under $work
# (which the caller has made), removes it on exit, and defines wine_wait.
# Needs the caller's die() and a name for its messages in $nome.

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# Waits until every Wine process of the folder has ended, ending them after a
# minute.
wine_wait() { timeout 60 wineserver -w || wineserver -k || true; }

echo "$nome: preparing a Wine folder in $WINEPREFIX"
WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 xvfb-run -a -s "-nolisten tcp" \
  wine wineboot --init </dev/null >"$work/wineboot.log" 2>&1 ||
  die "wineboot failed: $(tail -5 "$work/wineboot.log")"
wine_wait
