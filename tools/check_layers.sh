#!/usr/bin/env bash
# Checks that every #include in a source tree points down the layer order
#   platform -> settings -> messages -> navigation -> render -> options -> app
# (a file may include its own layer and the layers before it, never a later one), and that the
# Qt-free core (platform's plain half, settings, messages, navigation, render) includes nothing
# of Qt. Inside app/, every file lives in a feature folder; the window (window/) and the
# composition (start/) may include every folder, the others only themselves and the pairs
# named in app_allowed below, so no feature reaches into the main window (window/TMainForm.h)
# or into another feature except through what that one offers for it.
# Prints one line per offending include and exits 1 when there is any.
# Usage: check_layers.sh SRC_DIR
set -euo pipefail
src="${1:?usage: check_layers.sh SRC_DIR}"
layers=(platform settings messages navigation render options app)

# The feature folders of app/ and, for each, the other folders it may include.
app_features=(window start access desktop diary exchange find language reminders sync)
declare -A app_allowed=(
    [window]="*"
    [start]="*"
    [diary]="language"
    [reminders]="access desktop"
)

is_feature()
{
    local f
    for f in "${app_features[@]}"; do
        [ "$f" = "$1" ] && return 0
    done
    return 1
}

# app_include_fault FILE_FOLDER TARGET: why an include of TARGET (app/FOLDER/NAME) from a
# file in app/FILE_FOLDER breaks the feature rule; nothing when it does not.
app_include_fault()
{
    local from="$1" target="$2" rest to
    rest="${target#app/}"
    if [[ "$rest" != */* ]]; then
        echo "\"$target\" is in no feature folder of app"
        return
    fi
    to="${rest%%/*}"
    if ! is_feature "$to"; then
        echo "\"$target\" is in no feature folder of app"
        return
    fi
    [ "$to" = "$from" ] && return
    local allowed=" ${app_allowed[$from]:-} "
    [[ "$allowed" == *" * "* || "$allowed" == *" $to "* ]] && return
    echo "\"$target\" reaches from app/$from into app/$to"
}

rank_of()
{
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

# A file belongs to the Qt-free core unless it is a Qt adapter of the platform (qt_*) or lives
# in options/ or app/.
is_core()
{
    local layer="$1" name="$2"
    case "$layer" in
        options | app) return 1 ;;
        platform) [[ "$name" != qt_* ]] ;;
        *) return 0 ;;
    esac
}

faults=0
while IFS= read -r -d '' file; do
    rel="${file#"$src"/}"
    layer="${rel%%/*}"
    name="${rel##*/}"
    rank=$(rank_of "$layer")
    if [ "$rank" -lt 0 ]; then
        echo "$rel: folder '$layer' is not a known layer"
        faults=$((faults + 1))
        continue
    fi
    feature=""
    if [ "$layer" = app ]; then
        inner="${rel#app/}"
        feature="${inner%%/*}"
        if [[ "$inner" != */* ]] || ! is_feature "$feature"; then
            echo "$rel: not in a feature folder of app (${app_features[*]})"
            faults=$((faults + 1))
            continue
        fi
    fi
    while IFS=: read -r line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1/' <<<"$text")
        if [[ "$text" =~ \< ]]; then
            # A system header: only Qt's matter, and only to the core.
            if is_core "$layer" "$name" && [[ "$target" =~ ^(Q|qt) ]]; then
                echo "$rel:$line: Qt header <$target> in the Qt-free core"
                faults=$((faults + 1))
            fi
            continue
        fi
        tlayer="${target%%/*}"
        tname="${target##*/}"
        [ "$tlayer" = "$target" ] && continue # a header beside the file
        trank=$(rank_of "$tlayer")
        if [ "$trank" -lt 0 ]; then
            echo "$rel:$line: \"$target\" is in no layer"
            faults=$((faults + 1))
        elif [ "$trank" -gt "$rank" ]; then
            echo "$rel:$line: \"$target\" points up from $layer to $tlayer"
            faults=$((faults + 1))
        elif is_core "$layer" "$name" && ! is_core "$tlayer" "$tname"; then
            echo "$rel:$line: \"$target\" brings Qt into the Qt-free core"
            faults=$((faults + 1))
        elif [ -n "$feature" ] && [ "$tlayer" = app ]; then
            why=$(app_include_fault "$feature" "$target")
            if [ -n "$why" ]; then
                echo "$rel:$line: $why"
                faults=$((faults + 1))
            fi
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
    echo "$faults include(s) against the layer order"
    exit 1
fi
echo "layers: every include points down"
