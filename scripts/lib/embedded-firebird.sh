# Sourced by the scripts that run SQL in the Firebird engine embedded in
# isql-fb. embedded_firebird_root SCRATCH UDF_FOLDERS [UDR_FOLDER] builds a
# private Firebird root in SCRATCH/firebird for the engine of the client
# library that isql-fb loads (a Firebird kit whose lib/ heads
# LD_LIBRARY_PATH, as scripts/firebird-engines.sh lays them out, or else
# Debian's installed engine), allows legacy external functions from
# UDF_FOLDERS only (separated by ";"), loads UDR modules from UDR_FOLDER
# (default: the engine's own plugins/udr), and exports FIREBIRD,
# FIREBIRD_LOCK and FIREBIRD_TMP to point into SCRATCH. The machine's own
# Firebird configuration and databases are never touched.
#
# use_firebird_engine NAME: isql-fb loads the engine NAME from then on:
# "debian" (Debian's, the default) or one of Firebird's own releases that
# scripts/firebird-engines.sh prepares (3.0.14, 4.0.7, 5.0.4; prepared
# when missing), by putting that kit's lib/ first on LD_LIBRARY_PATH.

# The engine folder of the client library the loader finds first: the kit
# around LD_LIBRARY_PATH's libfbclient.so.2, or Debian's engine.
firebird_engine_dir() {
  local dir candidate
  local IFS=:
  for dir in ${LD_LIBRARY_PATH-}; do
    if [ -f "$dir/libfbclient.so.2" ]; then
      if [ -d "$dir/../plugins" ]; then (cd "$dir/.." && pwd); return 0; fi
      break
    fi
  done
  for candidate in /usr/lib/*/firebird/3.0; do
    if [ -f "$candidate/plugins/libEngine12.so" ]; then echo "$candidate"; return 0; fi
  done
  echo "no Firebird engine: neither a kit on LD_LIBRARY_PATH nor Debian's 3.0 engine" >&2
  return 1
}

embedded_firebird_root() {
  local scratch="$1" udf_folders="$2" udr_folder="${3:-\$(dir_plugins)/udr}" engine_dir provider
  engine_dir="$(firebird_engine_dir)" || return 1
  provider=Engine12
  [ -f "$engine_dir/plugins/libEngine13.so" ] && provider=Engine13

  local fbroot="$scratch/firebird"
  mkdir -p "$fbroot" "$scratch/lock" "$scratch/tmp"
  # The engine's files as hard links (copies where the file system refuses
  # them): the character-set module and Firebird 4's engine refuse to load
  # through a symbolic link.
  local entry
  for entry in plugins intl tzdata firebird.msg; do
    [ -e "$engine_dir/$entry" ] || continue
    cp -RL --link "$engine_dir/$entry" "$fbroot/" 2>/dev/null \
      || cp -RL "$engine_dir/$entry" "$fbroot/"
  done
  cat > "$fbroot/firebird.conf" <<CONF
Providers = $provider
UdfAccess = Restrict $udf_folders
CONF
  cat > "$fbroot/plugins.conf" <<CONF
Plugin = UDR {
  Module = \$(dir_plugins)/udr_engine
  Config = UDR_config
}
Config = UDR_config {
  path = $udr_folder
}
CONF
  export FIREBIRD="$fbroot" FIREBIRD_LOCK="$scratch/lock" FIREBIRD_TMP="$scratch/tmp"
}

use_firebird_engine() {
  local name="$1" here kit
  [ "$name" = debian ] && return 0
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  kit="$here/build/firebird-engines/linux-$name"
  [ -d "$kit/plugins" ] || bash "$here/scripts/firebird-engines.sh" >/dev/null
  [ -d "$kit/plugins" ] || { echo "no Firebird $name engine (3.0.14, 4.0.7 or 5.0.4)" >&2; return 1; }
  export LD_LIBRARY_PATH="$kit/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
}
