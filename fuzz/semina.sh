#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into OUT/fuzz_compila,
# OUT/fuzz_lettore_campi and OUT/fuzz_file_compilati: the built-in
# descriptions (from `scenario-tool sources`), the small example scenario and
# small cases, one per record kind and per recorded code; the compiled files
# of the shortest route. fuzz/corpus/ is these seeds merged with what the
# fuzzer found (scripts/fuzz.sh --reseed).
# Usage: fuzz/semina.sh SCENARIO_TOOL OUT
set -euo pipefail
tool=$1
out=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
compila="$out/fuzz_compila"
campi="$out/fuzz_lettore_campi"
compilati="$out/fuzz_file_compilati"
mkdir -p "$compila" "$campi" "$compilati"

# The lines given, each ended by CR LF.
crlf() { if [ $# -gt 0 ]; then printf '%s\r\n' "$@"; fi; }

generale() {
  crlf "[generale]" "lunghezza percorso,    ${1:-20000}" \
    "progressiva chilometrica uno,    0,    0,    0" \
    "progressiva chilometrica due,    0,    0,    0" \
    "progressiva chilometrica tre,    0,    0,    0" \
    "sfondo uno,    1" "sfondo due,    1" "sfondo tre,    1" \
    "ripetizione segnali 9 codici,    0,    0" "[curve]"
}

# seme NAME LINE_RECORDS... -- TRAIN_RECORDS...: a line description with
# the general section and the records, a NUL byte, a train description.
seme() {
  local name=$1
  shift
  local linea=() treno=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do linea+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  treno=("$@")
  {
    generale "${LUNGHEZZA:-20000}"
    crlf "${linea[@]}" "[fine]"
    printf '\0'
    crlf "[generale]" "${treno[@]}" "[fine]"
  } > "$compila/$name"
}

# The built-in scenario and the small example.
sorgenti="$(mktemp -d)"
corsa="$(mktemp -d)"
trap 'rm -rf "$sorgenti" "$corsa"' EXIT
"$tool" sources "$sorgenti"
{ cat "$sorgenti"/*_linea.txt; printf '\0'; cat "$sorgenti"/*-.txt; } > "$compila/incorporato"
{ sed 's/$/\r/' "$root/scenarios/esempio_breve/linea.txt"; printf '\0'
  sed 's/$/\r/' "$root/scenarios/esempio_breve/treno.txt"; } > "$compila/esempio_breve"

seme minimo --
# No NUL byte: no train description at all.
{ generale; crlf "[fine]"; } > "$compila/senza_treno"
{ crlf "[generale]" "sfondo uno, 1" "[curve]" "[fine]"; printf '\0'; crlf "[generale]"; } > "$compila/senza_lunghezza"
{ crlf "[curve]" "[fine]"; printf '\0'; crlf "[generale]"; } > "$compila/senza_generale"
printf '\0' > "$compila/vuoti"

seme linea_completa "curvad6,  1000,  300" "curvas1,  2000,  450" "pendenza,  0,   0" \
  "pendenza,  9800,   -3" "pendenza,  9800,   4" "montagna,   3000,  3500,  12" \
  "montagna,   3600,  5000,  11" "indicatori_vmax,  18100,  140,  160,  160,  2,  140,  160,  160,  2" \
  "indicatori_vmax,  5000,  110,  115,  120,  0,  ,  ,  ,  0" \
  "cartello_indicatore,  12075,   ( 1 )(D D)" "cartello_indicatore,  15000,   \"A, B\"" \
  "- commento, - con, - trattini" --
seme treno_completo -- "numero vetture,    14" "percentuale massa frenata,    130" \
  "sabbia,    300" "orologio,    15              19            30 " \
  "aderenza,       0,    97" "aderenza,    5000,    300" "velocita,   0,    30" "velocita,  1000,  102" \
  "stazione,  0, 8, 600, 0, 1, 1, 1, 1, 0, 4, 1, 1, 1, 15, 20, 0, PRIMA" \
  "stazione,  9550, 12, 600, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, SECONDA" \
  "stazione,  12000, 26, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, TERZA" \
  "stazione,  19500, 6, 700, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 35, 0, ULTIMA" \
  "segnale,    1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0" "segnale,   4600,   2, 4, 1,  0, 0,    1,  3,1,0, 50" \
  "segnale,  7700,   1, 3, 1,  0, 0,    1,  3,1,0, 205" \
  "rallentamento,  14350,    70,  400, 1,  0,  0" "rallentamento,  16650,    40,  250, 0,  1,  3" \
  "abbattimento,   10000,   270" "abbattimento,  10050,   AC"
# The worked example of the code pass: warning 1977, start 2001, end 2021,
# signals in 1970 and 2026.
LUNGHEZZA=110000 seme passo_codici -- "rallentamento,  100000,    60,  1000, 0,  0,  0" \
  "segnale,  98450,   2, 4, 0,  0, 0,    0,  0,0,0, 0" "segnale,  101250,   2, 4, 0,  0, 0,    0,  0,0,0, 0"
seme rallentamento_veloce -- "rallentamento,  10000,    120,  1000, 0,  0,  0" \
  "segnale,  11200,   2, 4, 0,  0, 0,    0,  0,0,0, 0"
# An end before the start: the walk inside the slow-down finds no end cell.
seme rallentamento_senza_fine -- "rallentamento,  10000,    60,  -500, 0,  0,  0"

# One seed per recorded code.
{ crlf "[generale]" "lunghezza percorso, 2000000" "[fine]"; printf '\0'; crlf "[generale]"; } > "$compila/codice_1"
seme codice_2 -- "velocita, 0, 30"
sed -i 's/progressiva chilometrica uno,    0,    0,    0/progressiva chilometrica uno,    0,    1025,    0/' "$compila/codice_2"
{ generale | sed 's/ripetizione segnali 9 codici,    0,    0/ripetizione segnali 9 codici,    10475,    0/'
  crlf "[fine]"; printf '\0'; crlf "[generale]"; } > "$compila/codice_3"
{ generale | sed 's/ripetizione segnali 9 codici,    0,    0/ripetizione segnali codici,    0,    0/'
  crlf "[fine]"; printf '\0'; crlf "[generale]"; } > "$compila/codice_5"
seme codice_6 "cartello_indicatore,  1000,   A" "cartello_indicatore,  1000,   B" --
seme codice_7 -- "abbattimento, 3000, 270" "abbattimento, 3000, 280"
seme codice_8 -- "stazione,  1025, 12, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"
seme codice_9 -- "stazione,  1000, 12, 650, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"
seme codice_15 "pendenza,  26950,   1" --
seme codice_15_treno -- "stazione,  26500, 12, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"
seme codice_16 -- "segnale,  1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0" "segnale,  1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0"
seme codice_20 -- "segnale,  8700,   2, 4, 0,  0, 0,    0,  0,0,0, 0" "rallentamento,  10000,    60,  300, 0,  1,  0"
seme codice_21 "indicatori_vmax,  700,  30,  30,  30,  0,  30,  30,  30,  0" \
  "indicatori_vmax,  700,  30,  30,  30,  0,  30,  30,  30,  0" --
seme codice_22 -- "stazione,  1000, 12, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A" \
  "stazione,  1500, 12, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B"
seme codice_24 -- "stazione,  0, 12, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"
seme codice_25 -- "stazione,  0, 300, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"
seme codice_103 "curvad,  1000,  300" --
seme errore_1250 "cartello_indicatore,  0,   A" --
seme errore_1251 -- "rallentamento,  0,    0,  0, 0,  0,  5"

# The field reader: an order byte count, the order bytes, the text.
i=0
for seme in "$compila"/minimo "$compila"/linea_completa "$compila"/treno_completo "$compila"/esempio_breve; do
  { printf '\003\000\001\002'; cat "$seme"; } > "$campi/descrizione_$i"
  i=$((i + 1))
done
printf '\003\001\002\003%s' '1.5, -2.5,2.51  7 ,"4",300, 99999999999, -32769, AC,,' > "$campi/numeri"
printf '\000\000%s' '  "a, b" resto, "senza fine' > "$campi/quotati"
printf '\001\001\000%s' $'12\r\n\r\n 34 \n-5\r' > "$campi/fine_riga"

# The compiled files: the set of a route of 0 m, each file alone (byte 0 its
# kind: 0 cells, 1 stations, 2 geometry), a geometry of empty entries only,
# and the set (byte 0 3, the sizes of the cell and the station file as 32-bit
# little-endian numbers, the two files, then the geometry or nothing).
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
  $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"; }
crlf "[generale]" "lunghezza percorso,    0" "[fine]" > "$corsa/Seme_linea.txt"
crlf "[generale]" "velocita,   0,    60" "[fine]" > "$corsa/Seme_1-.txt"
"$tool" compile "$corsa" --scenario Seme --train 1 -o "$corsa/out" > /dev/null
celle="$corsa/out/Seme_1.dat" tabella="$corsa/out/Seme_1.sim" geometria="$corsa/out/Seme_linea.dat"
{ printf '\000'; cat "$celle"; } > "$compilati/celle"
{ printf '\001'; cat "$tabella"; } > "$compilati/stazioni"
{ printf '\002'; cat "$geometria"; } > "$compilati/geometria"
{ printf '\002'; head -c 28004 /dev/zero; } > "$compilati/geometria_vuota"
insieme() {
  printf '\003'
  le32 "$(stat -c %s "$celle")"
  le32 "$(stat -c %s "$tabella")"
  cat "$celle" "$tabella" "$@"
}
insieme > "$compilati/insieme_senza_geometria"
insieme "$geometria" > "$compilati/insieme"
