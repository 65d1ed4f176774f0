#!/usr/bin/env bash
# The layer check itself: a small tree that follows the order passes, and each kind of planted
# fault (an upward include, a Qt header in the core, a Qt adapter included by the core, a
# folder that is no layer, a file of app/ outside the feature folders, a feature reaching into
# the main window or into a feature it may not) makes it fail and name the offending line.
set -euo pipefail
check="${1:?usage: check_layers_test.sh CHECK_LAYERS_SCRIPT}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant()
{
    rm -rf "$work/src"
    mkdir -p "$work/src"/{platform,settings,messages,navigation,render,options}
    mkdir -p "$work/src/app"/{window,start,find,reminders,access,desktop}
    echo '#include <string>' >"$work/src/platform/t_clock.h"
    echo '#include <QPainter>' >"$work/src/platform/qt_canvas.h"
    printf '#include "platform/t_clock.h"\n#include <vector>\n' >"$work/src/messages/t_store.h"
    printf '#include "messages/t_store.h"\n#include "platform/qt_canvas.h"\n' >"$work/src/app/window/t_window.cpp"
    printf '#include "app/find/t_find.h"\n#include "app/reminders/t_remind.h"\n' >"$work/src/app/window/t_window.h"
    printf '#include "app/window/t_window.h"\n' >"$work/src/app/start/main.cpp"
    printf '#include "app/find/t_find_host.h"\n' >"$work/src/app/find/t_find.h"
    printf '#include "app/access/t_words.h"\n#include "app/desktop/t_front.h"\n' >"$work/src/app/reminders/t_remind.cpp"
    printf '#include "t_store.h"\n' >"$work/src/messages/t_store.cpp"
}

expect()
{
    local want="$1" what="$2" pattern="$3" out status=0
    out=$(bash "$check" "$work/src" 2>&1) || status=$?
    if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
        echo "FAIL: $what: the check failed on a sound tree:"; echo "$out"; exit 1
    fi
    if [ "$want" = fail ] && { [ "$status" -eq 0 ] || ! grep -q -- "$pattern" <<<"$out"; }; then
        echo "FAIL: $what: expected a fault naming '$pattern', got status $status:"; echo "$out"; exit 1
    fi
    echo "ok: $what"
}

plant
expect pass "a tree that follows the order" ""

plant
echo '#include "render/t_block.h"' >>"$work/src/navigation/t_mover.cpp"
expect fail "an upward include" 'navigation/t_mover.cpp:1: "render/t_block.h" points up'

plant
echo '#include <QString>' >>"$work/src/messages/t_store.h"
expect fail "a Qt header in the core" 'messages/t_store.h:3: Qt header <QString>'

plant
echo '#include "platform/qt_canvas.h"' >>"$work/src/render/t_drawer.cpp"
expect fail "a Qt adapter included by the core" 'render/t_drawer.cpp:1: "platform/qt_canvas.h" brings Qt'

plant
mkdir -p "$work/src/misc" && echo '#include <string>' >"$work/src/misc/t_util.h"
expect fail "a folder that is no layer" "folder 'misc' is not a known layer"

plant
echo '  #  include "app/window/t_window.h"' >>"$work/src/options/t_dialog.cpp"
expect fail "an indented upward include" 'options/t_dialog.cpp:1: "app/window/t_window.h" points up'

plant
echo '#include "app/window/TMainForm.h"' >>"$work/src/app/find/t_find.cpp"
expect fail "a feature that includes the main window" \
    'app/find/t_find.cpp:1: "app/window/TMainForm.h" reaches from app/find into app/window'

plant
echo '#include "app/find/t_find.h"' >>"$work/src/app/reminders/t_remind.cpp"
expect fail "a feature that includes a feature it may not" \
    'app/reminders/t_remind.cpp:3: "app/find/t_find.h" reaches from app/reminders into app/find'

plant
echo '#include <QWidget>' >"$work/src/app/t_loose.cpp"
expect fail "a file of app outside the feature folders" 'app/t_loose.cpp: not in a feature folder'

plant
echo '#include "app/t_loose.h"' >>"$work/src/app/start/main.cpp"
expect fail "an include of app outside the feature folders" '"app/t_loose.h" is in no feature folder'

plant
mkdir -p "$work/src/app/misc" && echo '#include <QWidget>' >"$work/src/app/misc/t_x.cpp"
expect fail "a folder of app that is no feature" 'app/misc/t_x.cpp: not in a feature folder'
