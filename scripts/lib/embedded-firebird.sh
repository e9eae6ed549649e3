# Sourced by the scripts that run SQL in the Firebird engine embedded in
# isql-fb. embedded_firebird_root SCRATCH UDF_FOLDERS [UDR_FOLDER] builds a
# private Firebird root in SCRATCH/firebird that links the installed
# engine, allows legacy external functions from UDF_FOLDERS only (separated
# by ";"), loads UDR modules from UDR_FOLDER (default: the engine's own
# plugins/udr), and exports FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP to
# point into SCRATCH. The machine's own Firebird configuration and
# databases are never touched.

embedded_firebird_root() {
  local scratch="$1" udf_folders="$2" udr_folder="${3:-\$(dir_plugins)/udr}" engine_dir="" candidate
  for candidate in /usr/lib/*/firebird/3.0; do
    if [ -f "$candidate/plugins/libEngine12.so" ]; then engine_dir="$candidate"; break; fi
  done
  [ -n "$engine_dir" ] || { echo "the Firebird 3 engine is not installed" >&2; return 1; }

  local fbroot="$scratch/firebird"
  mkdir -p "$fbroot/intl" "$scratch/lock" "$scratch/tmp"
  ln -s "$engine_dir/plugins" "$fbroot/plugins"
  ln -s "$engine_dir/firebird.msg" "$fbroot/firebird.msg"
  # The character-set module refuses to load through a link: copy it.
  cp "$engine_dir/intl/libfbintl.so" "$engine_dir/intl/fbintl.conf" "$fbroot/intl/"
  cat > "$fbroot/firebird.conf" <<CONF
Providers = Engine12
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
