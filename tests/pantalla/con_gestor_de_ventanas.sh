#!/usr/bin/env bash
# Runs a command on an X server of its own, 1366 x 768, whose windows openbox
# frames with its title bar and borders, as an operator's desktop does.
# Exits 77 (skipped), saying why, where no such server can start.
# Usage: con_gestor_de_ventanas.sh COMMAND [ARGS...]
set -u

saltar() {
  echo "Se omite: $*" >&2
  exit 77
}

for programa in Xvfb openbox; do
  command -v "$programa" >/dev/null 2>&1 || saltar "no está instalado $programa"
done

carpeta=$(mktemp -d "${TMPDIR:-/tmp}/gestor-ventanas.XXXXXX") || saltar "no se puede crear una carpeta temporal"
xvfb=""
gestor=""
termina() {
  [ -n "$gestor" ] && kill "$gestor" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$carpeta"
}
trap termina EXIT
trap 'exit 130' INT TERM

# Waits up to 30 s for a file to have content.
espera() {
  local fichero=$1
  for _ in $(seq 300); do
    [ -s "$fichero" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The server picks a free display number itself and writes it.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$carpeta/pantalla" 2>"$carpeta/xvfb.log" &
xvfb=$!
espera "$carpeta/pantalla" "$xvfb" || saltar "el servidor X no arranca: $(tail -n 3 "$carpeta/xvfb.log")"
export DISPLAY=":$(head -n 1 "$carpeta/pantalla")"

# openbox runs its start-up command once it manages the screen.
export XDG_CACHE_HOME="$carpeta/cache" XDG_CONFIG_HOME="$carpeta/config"
openbox --startup "touch $carpeta/gestor" >"$carpeta/openbox.log" 2>&1 &
gestor=$!
for _ in $(seq 300); do
  [ -e "$carpeta/gestor" ] && break
  kill -0 "$gestor" 2>/dev/null || break
  sleep 0.1
done
[ -e "$carpeta/gestor" ] || saltar "el gestor de ventanas no arranca: $(tail -n 3 "$carpeta/openbox.log")"

export QT_QPA_PLATFORM=xcb BV_GESTOR_VENTANAS=1
"$@"
