#!/usr/bin/env bash
# Checks that each folder's includes reach only the folders its CMake target may depend on, that
# every include of ours names its folder ("dating/calendar.h"), and that the plain C++ layers
# include nothing of Qt. The table below is the link graph of the */CMakeLists.txt files, each
# folder with everything it reaches through them; scripts/link-graph.sh prints that graph.
set -euo pipefail
cd "$(dirname "$0")/.."

# Folder -> what its files may include: folders, or single headers (folder/file.h). "*" is anything.
declare -A may_include=(
  [dating]="dating"
  [dating_methods]="dating dating_methods"
  [pregnancy_calendar]="dating pregnancy_calendar"
  [consultation]="dating pregnancy_calendar consultation"
  [profile]="profile"
  [history_format]="history_format"
  [patients]="dating pregnancy_calendar profile history_format patients"
  [practice]="dating pregnancy_calendar practice"
  [records]="dating pregnancy_calendar consultation profile history_format practice records"
  [due_list]="dating pregnancy_calendar profile history_format patients practice due_list"
  [history_loader]="dating pregnancy_calendar profile history_format patients history_loader"
  [documents]="dating pregnancy_calendar profile history_format patients practice due_list documents"
  # The adapters implement the ports of the rules below them; of the reader, only its port of the
  # file's bytes (platform does not link patients).
  [platform]="dating pregnancy_calendar profile history_format consultation practice records patients/history_bytes.h
              platform"
  [window]="dating dating_methods pregnancy_calendar consultation profile history_format patients practice records
            due_list history_loader documents window"
  [app]="*"
  [tests]="*"
  [bench]="*"
  [fuzz]="*"
)
# The rules: standard C++ only, no Qt header.
plain=(dating dating_methods pregnancy_calendar consultation profile history_format patients practice records due_list)

failures=0
report() {
  echo "$1" >&2
  failures=$((failures + 1))
}

mapfile -t files < <(git ls-files '*.cpp' '*.h')
declare -A seen_folders=()
for file in "${files[@]}"; do
  folder=${file%%/*}
  if [ "$folder" = "$file" ]; then report "$file : un fichier C++ hors de tout dossier de couche"; else seen_folders[$folder]=1; fi
done

# Every quoted include, as file:line:text.
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  number=${rest%%:*}
  folder=${file%%/*}
  [ -n "${may_include[$folder]+set}" ] || continue  # reported once below
  allowed=" ${may_include[$folder]//$'\n'/ } "
  [[ "${rest#*:}" =~ \"([^\"]*)\" ]] || continue
  target=${BASH_REMATCH[1]}
  if [[ "$target" != */* ]]; then
    [[ "$allowed" == " * " || "$target" == *.moc ]] \
      || report "$file:$number : « $target » ne nomme pas son dossier (\"dossier/$target\")"
    continue
  fi
  [ "$allowed" != " * " ] || continue
  reached=${target%%/*}
  [ -d "$reached" ] || continue  # not one of our folders (a path inside tests/, say)
  if [[ "$allowed" != *" $reached "* && "$allowed" != *" $target "* ]]; then
    read -ra permitted <<<"$allowed"
    report "$file:$number : $folder n'a pas le droit d'inclure « $target » (permis : ${permitted[*]})"
  fi
done < <(printf '%s\0' "${files[@]}" | xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)

for folder in "${!seen_folders[@]}"; do
  [ -n "${may_include[$folder]+set}" ] \
    || report "$folder/ : dossier absent du tableau de scripts/check-layers.sh (ce qu'il peut inclure)"
done

for folder in "${plain[@]}"; do
  while IFS= read -r hit; do
    report "$hit : une couche en C++ standard n'inclut rien de Qt"
  done < <(git ls-files "$folder/*.cpp" "$folder/*.h" | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|q[a-z]*/)' || true)
done

if [ "$failures" -gt 0 ]; then
  echo "Couches : $failures inclusion(s) hors du graphe de liens (tableau dans scripts/check-layers.sh)." >&2
  exit 1
fi
echo "==> Couches : ${#files[@]} fichiers, chaque inclusion dans le graphe de liens."
